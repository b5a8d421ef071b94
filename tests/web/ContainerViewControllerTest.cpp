/*
 * Checks ContainerViewController against a temporary bundle. The fixture writes a web folder and
 * config.xml, points the main bundle at them, and resets the root in its destructor. Asking for
 * the view makes the web view on the headless backend and loads the start page through the
 * subclass hook. The allowed origins from config.xml then decide every later navigation. URLs
 * posted through the notification center are kept until a load finishes and are then passed to the
 * page as one script.
 */
#include "platform/web/ContainerViewController.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/web/HeadlessWebViewBackend.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/UiTest.h"

namespace {

// Records what the container passes on, as the application's subclass would.
class RecordingContainer : public web::ContainerViewController {
public:
    // Records each URL and then defers to the base class, so the base's decision still stands.
    bool webViewShouldStartLoadWithRequest(web::WebView& view, const std::string& url,
                                           web::NavigationType type) override {
        asked.push_back(url);
        return ContainerViewController::webViewShouldStartLoadWithRequest(view, url, type);
    }
    std::vector<std::string> asked;
};

class ContainerTest : public testing_support::UiTest {
protected:
    // The files and the bundle root are in place before the container is made. The start page is
    // then looked up under the folder named here.
    ContainerTest() {
        std::filesystem::create_directories(bundle.path() / "www-old");
        std::ofstream(bundle.path() / "www-old/index.html") << "<html></html>";
        std::ofstream(bundle.path() / "config.xml")
            << R"(<widget><content src="index.html"/><access origin="https://pay.example.com"/></widget>)";
        ns::Bundle::main().setRoot(bundle.path());
        container = std::make_shared<RecordingContainer>();
        container->setWwwFolderName("www-old");
    }
    // Resets the main bundle root so that a later test does not see this test's deleted folder.
    ~ContainerTest() override { ns::Bundle::main().setRoot({}); }

    // A dynamic_cast to a reference throws std::bad_cast if the backend is of any other type.
    web::HeadlessWebViewBackend& engine() {
        return dynamic_cast<web::HeadlessWebViewBackend&>(container->webView()->backend());
    }
    void postOpenedUrl(const std::string& url) {
        ns::NotificationCenter::defaultCenter().post(
            web::ContainerViewController::kHandleOpenUrlNotification, url);
    }

    testing_support::TemporaryFolder bundle;
    std::shared_ptr<RecordingContainer> container;
};

TEST_F(ContainerTest, LoadsTheStartPageFromTheWebFolderThroughItsSubclass) {
    // Asking for the view is what builds the web view and loads the start page.
    container->view();
    ASSERT_TRUE(container->webView());
    const auto expected = "file://" + (bundle.path() / "www-old/index.html").string();
    EXPECT_EQ(container->asked, std::vector<std::string>{expected});
    EXPECT_EQ(engine().loadedUrls(), std::vector<std::string>{expected});
    EXPECT_EQ(container->webView()->frame(), container->view()->bounds());
}

// Each of the two refused navigations logs one line and the allowed one logs none. Every
// navigation, refused or not, goes through the subclass hook, which makes four in all.
TEST_F(ContainerTest, RefusesNavigationsOutsideTheBundleAndAllowedOrigins) {
    container->view();
    ns::LogCapture log;
    EXPECT_FALSE(engine().navigate("https://elsewhere.example.org/"));
    EXPECT_FALSE(engine().navigate("file:///etc/passwd"));
    EXPECT_TRUE(engine().navigate("https://pay.example.com/cashier"));
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(container->asked.size(), 4u);  // the start page and the three above
}

// When the start page file is missing, nothing is loaded and the log mentions "start page".
TEST_F(ContainerTest, MissingStartPageLoadsNothingAndSaysSo) {
    std::filesystem::remove(bundle.path() / "www-old/index.html");
    ns::LogCapture log;
    container->view();
    EXPECT_TRUE(engine().loadedUrls().empty());
    EXPECT_TRUE(log.contains("start page"));
}

struct OpenedUrlCase {
    const char* name;
    std::vector<std::string> steps;  // "open", "finish"
    int deliveries;
};

class ContainerOpenedUrl : public ContainerTest,
                           public ::testing::WithParamInterface<OpenedUrlCase> {};

// A kept URL is delivered on the next finishLoad only. A URL opened after a load waits for the one
// after. Two opens before one load deliver once. Each later delivery needs a new open. The double
// quotes inside the URL reach the script escaped with backslashes.
TEST_P(ContainerOpenedUrl, DeliversAKeptUrlOnceAfterTheNextLoad) {
    container->view();
    for (const auto& step : GetParam().steps) {
        if (step == "open") postOpenedUrl("dizuvodova://safepay/?a=\"1\"");
        if (step == "finish") engine().finishLoad();
    }
    const std::string script = R"(handleOpenURL("dizuvodova://safepay/?a=\"1\"");)";
    EXPECT_EQ(std::count(engine().scripts().begin(), engine().scripts().end(), script),
              GetParam().deliveries);
    // Comparing the total as well as the count shows that no other script reached the page.
    EXPECT_EQ(engine().scripts().size(), static_cast<std::size_t>(GetParam().deliveries));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ContainerOpenedUrl,
    ::testing::Values(OpenedUrlCase{"NoLoad", {"open"}, 0},
                      OpenedUrlCase{"OpenThenLoad", {"open", "finish"}, 1},
                      OpenedUrlCase{"OpenThenTwoLoads", {"open", "finish", "finish"}, 1},
                      OpenedUrlCase{"LoadThenOpen", {"finish", "open"}, 0},
                      OpenedUrlCase{"TwoOpensOneLoad", {"open", "open", "finish"}, 1},
                      OpenedUrlCase{"OpenLoadOpenLoad", {"open", "finish", "open", "finish"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
