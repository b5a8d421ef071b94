/*
 * Checks that the page control gives its dots pictures below system 7, and from system 7 on leaves
 * the dots to the platform with two fixed tints; the PayWidgetTest fixture's useDevice sets the
 * system version. dotPictures reads the picture file name of each dot view, or an empty string
 * where no picture is set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "libs/ZEpay/widgets/CustomPageControl.h"
#include "platform/ui/ImageView.h"
#include "tests/ZEpay/widgets/PayWidgetTest.h"

namespace {

class CustomPageControlTest : public testing_support::PayWidgetTest {
protected:
    // The picture file of each dot, "" for a dot the platform draws.
    static std::vector<std::string> dotPictures(const CustomPageControl& control) {
        std::vector<std::string> pictures;
        for (const auto& dot : control.subviews()) {
            const auto image = std::dynamic_pointer_cast<ui::ImageView>(dot)->image();
            pictures.push_back(image ? image->file().filename().string() : "");
        }
        return pictures;
    }
};

TEST_F(CustomPageControlTest, BeforeSystem7ChangingThePageGivesTheDotsPictures) {
    for (const char* version : {"6.1", "5.0", "10.0"}) {  // "10.0" reads as system 1
        useDevice("iPhone", version);
        CustomPageControl control(ui::Rect(0, 0, 120, 20));
        control.setNumberOfPages(3);
        SCOPED_TRACE(version);
        // Before the first page change no dot has a picture and neither tint is set.
        EXPECT_EQ(dotPictures(control), (std::vector<std::string>{"", "", ""}));
        EXPECT_EQ(control.pageIndicatorTintColor(), std::nullopt);
        EXPECT_EQ(control.currentPageIndicatorTintColor(), std::nullopt);

        // Setting the current page gives that dot the active picture and every other dot the
        // inactive one.
        control.setCurrentPage(2);
        EXPECT_EQ(dotPictures(control),
                  (std::vector<std::string>{"inactiveImage.png", "inactiveImage.png",
                                            "activeImage.png"}));
        control.setCurrentPage(7);  // held to the last page
        EXPECT_EQ(control.currentPage(), 2);
        control.setCurrentPage(0);
        EXPECT_EQ(dotPictures(control),
                  (std::vector<std::string>{"activeImage.png", "inactiveImage.png",
                                            "inactiveImage.png"}));
    }
}

TEST_F(CustomPageControlTest, FromSystem7ThePlatformDrawsTheDotsInThePaymentTints) {
    for (const char* version : {"7.0", "8.4", "9.3"}) {
        useDevice("iPhone", version);
        CustomPageControl control(ui::Rect(0, 0, 120, 20));
        control.setNumberOfPages(3);
        control.setCurrentPage(2);
        SCOPED_TRACE(version);
        EXPECT_EQ(control.currentPage(), 2);
        // The dots get no pictures at all, only the two tints, each at alpha 0.7.
        EXPECT_EQ(dotPictures(control), (std::vector<std::string>{"", "", ""}));
        EXPECT_EQ(control.pageIndicatorTintColor(), ui::Color::rgb255(163, 163, 163, 0.7));
        EXPECT_EQ(control.currentPageIndicatorTintColor(), ui::Color::rgb255(208, 19, 23, 0.7));
    }
}

}  // namespace
