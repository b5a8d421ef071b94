/*
 * Drives the running desktop application end to end through the X server. XTestInput sends real
 * clicks, drags, wheel turns and keys in pixels, while XWindowShot, DecodedPng and the stage's own
 * counters check what reaches the screen. The page reports what it receives by navigating to
 * custom URLs that the recording container keeps, so navigated and waitFor tell when an event has
 * arrived. Each test launches through DesktopTest and, through launchAndSettle, waits for the
 * page's startup navigations before adding native views over it. NativeScrollingTest adds nested
 * scroll views, and the last tests start the program as a separate process.
 */
#include <X11/keysym.h>
#include <gio/gio.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/Painter.h"
#include "platform/render/PictureCache.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/web/WebView.h"
#include "tests/desktop/DecodedPng.h"
#include "tests/desktop/DesktopTest.h"
#include "tests/desktop/ProgramRun.h"
#include "tests/desktop/SessionBus.h"
#include "tests/desktop/XTestInput.h"
#include "tests/desktop/XWindowShot.h"
#include "tests/render/StripedPicture.h"

namespace {

using testing_support::DesktopTest;

// Pixels per point: the 480 by 320 landscape screen comes out as 960 by 640 pixels.
constexpr int kScale = 2;  // a phone's points, as the application draws them by default
// Compared as 0xRRGGBB against window shots.
constexpr std::uint32_t kCaretColour = 0x426bf2;

class DesktopApplicationTest : public DesktopTest {
protected:
    // A click of the mouse at a point of the window, in points of the device as held.
    static void click(ui::Point point) {
        // Truncates toward zero: a point x of 100.6 becomes pixel 201.
        testing_support::XTestInput::click(static_cast<int>(point.x * kScale), static_cast<int>(point.y * kScale));
    }
    // The button goes down at the first point, moves through the others and comes up at the last.
    static void drag(const std::vector<ui::Point>& points) {
        using testing_support::XTestInput;
        const auto pixel = [](double points) { return static_cast<int>(points * kScale); };
        XTestInput::press(pixel(points.front().x), pixel(points.front().y));
        // The loop also moves to the first point, where the button already went down, before it
        // moves to the later ones.
        for (const auto& point : points) XTestInput::moveTo(pixel(point.x), pixel(point.y));
        XTestInput::release(pixel(points.back().x), pixel(points.back().y));
    }
    static void turnWheel(ui::Point point, testing_support::XTestInput::Wheel direction, int notches) {
        testing_support::XTestInput::turnWheel(static_cast<int>(point.x * kScale), static_cast<int>(point.y * kScale),
                                               direction, notches);
    }

    // A native view over the page, in the coordinates of the screen as the player holds it.
    template <typename View>
    std::shared_ptr<View> addNativeView(const ui::Rect& frame, const ui::Color& color) {
        auto view = std::make_shared<View>(frame);
        view->setBackgroundColor(color);
        container().view()->addSubview(view);
        // Synced before returning so the stage has the new view before the test looks at the
        // screen or clicks.
        application->stage()->sync();
        return view;
    }

    bool navigated(const std::string& url) const {
        const auto& all = container().navigations;
        return std::find(all.begin(), all.end(), url) != all.end();
    }

    // The page has sent its commands; what follows comes from the test.
    void launchAndSettle() {
        launch();
        // At least four navigations from the page mean its startup commands are in; later ones
        // from the test only add to the count.
        ASSERT_TRUE(waitFor([&] { return container().navigations.size() >= 4; }));
    }
};

TEST_F(DesktopApplicationTest, TheScreenshotShowsThePageWithTheNativeViewsPaintedOverIt) {
    launchAndSettle();
    addNativeView<ui::View>(ui::Rect(10, 10, 40, 40), ui::Color::rgb255(255, 0, 0));
    const auto file = home.path() / "screen.png";

    // Empty until the callback runs, so the wait can tell a file not yet written from a write that
    // failed.
    std::optional<bool> written;
    application->stage()->writeScreenshot(file, [&](bool done) { written = done; });
    ASSERT_TRUE(waitFor([&] { return written.has_value(); }));
    ASSERT_TRUE(*written);

    const testing_support::DecodedPng picture(file);
    EXPECT_EQ(picture.width(), 480 * kScale);
    EXPECT_EQ(picture.height(), 320 * kScale);
    // Point 30 lies inside the red view, which runs from 10 to 50; that is pixel 60 in the
    // picture.
    EXPECT_EQ(picture.pixel(30 * kScale, 30 * kScale), 0xffff0000u) << "the native view";
    EXPECT_EQ(picture.pixel(400 * kScale, 280 * kScale), 0xff00ff00u) << "the page, filling the landscape screen";
}

TEST_F(DesktopApplicationTest, TheXServersPictureOfTheWindowShowsWhatWasJustPaintedAndIsSavedAsItIs) {
    using testing_support::XWindowShot;
    launchAndSettle();
    addNativeView<ui::View>(ui::Rect(10, 10, 40, 40), ui::Color::rgb255(255, 0, 0));
    // take reads the window at once; the native view is already there, unlike the page.
    EXPECT_TRUE(XWindowShot::take().shows(30 * kScale, 30 * kScale, 0xff0000, 0))
        << "the native view at once";

    // The page's engine hands its frames to the window in its own time.
    const auto shot = XWindowShot::takeWhen([](const XWindowShot& picture) {
        return picture.shows(400 * kScale, 280 * kScale, 0x00ff00, 0);
    });
    EXPECT_EQ(shot.width(), 480 * kScale);
    EXPECT_EQ(shot.height(), 320 * kScale);
    EXPECT_TRUE(shot.shows(30 * kScale, 30 * kScale, 0xff0000, 0)) << "the native view";
    EXPECT_TRUE(shot.shows(400 * kScale, 280 * kScale, 0x00ff00, 0)) << "the page";
    // The blue channel differs by 0x20, which is 32: a tolerance of 16 rejects it and a tolerance
    // of 32 accepts it.
    EXPECT_FALSE(shot.shows(400 * kScale, 280 * kScale, 0x00ff20, 16)) << "beyond the tolerance";
    EXPECT_TRUE(shot.shows(400 * kScale, 280 * kScale, 0x00ff20, 32));

    const std::filesystem::path file = "desktop-screens/x-window-shot.png";
    ASSERT_TRUE(shot.save(file));
    // save resolved the relative path under the build directory, which is where the file is read
    // back from.
    const testing_support::DecodedPng saved(std::filesystem::path(DIZUVODOVA_BINARY_DIR) / file);
    EXPECT_EQ(saved.width(), shot.width());
    EXPECT_EQ(saved.pixel(30 * kScale, 30 * kScale), 0xffff0000u);
    EXPECT_EQ(saved.pixel(400 * kScale, 280 * kScale), 0xff00ff00u);
}

TEST_F(DesktopApplicationTest, PageCommandsUnderAStillNativeViewPaintNothingNative) {
    launchAndSettle();
    const auto view = addNativeView<ui::View>(ui::Rect(10, 10, 40, 40), ui::Color::rgb255(255, 0, 0));
    const std::size_t paints = application->stage()->nativePaints();

    // Thirty commands, each waited for before the next, must all leave the still red view
    // unpainted.
    for (int command = 0; command < 30; ++command) {
        const std::string url = "dizuvodova://burst/" + std::to_string(command);
        evaluate("location.href = '" + url + "'; 0");
        ASSERT_TRUE(waitFor([&] { return navigated(url); })) << url;
    }
    view->setAlpha(0.5);
    ASSERT_TRUE(waitFor([&] { return application->stage()->nativePaints() > paints; }));

    // Exactly one paint, from the alpha change; any paint caused by the commands would push the
    // count higher.
    EXPECT_EQ(application->stage()->nativePaints(), paints + 1) << "only the change of the view paints";
}

TEST_F(DesktopApplicationTest,
       AStillWindowGivesItsDecodedPicturesBackAndItsNextChangeDecodesThemAgain) {
    using testing_support::XWindowShot;
    launchAndSettle();
    auto& pictures = render::PictureCache::shared();
    const auto view = std::make_shared<ui::ImageView>(
        writeStripedPicture(home.path() / "blue.png", {{0, 0, 255}}, {8}, 8));
    view->setFrame(ui::Rect(10, 10, 40, 40));
    container().view()->addSubview(view);
    application->stage()->sync();
    // Adding the image view decoded its picture into the shared cache.
    ASSERT_FALSE(pictures.isEmpty());
    const std::size_t decodes = pictures.decodedCount();

    ASSERT_TRUE(waitFor([&] { return pictures.isEmpty(); }))
        << "given back while the window stays still";
    EXPECT_TRUE(XWindowShot::take().shows(30 * kScale, 30 * kScale, 0x0000ff, 0)) << "still shown";
    // Moving the view 50 points right needs a repaint, which decodes the picture once more; the
    // shot then shows blue at 80 instead of 30.
    view->setFrame(ui::Rect(60, 10, 40, 40));
    application->stage()->sync();
    EXPECT_EQ(pictures.decodedCount(), decodes + 1);
    EXPECT_TRUE(XWindowShot::take().shows(80 * kScale, 30 * kScale, 0x0000ff, 0));
}

TEST_F(DesktopApplicationTest, AClickTapsTheNativeViewUnderItAndElsewhereReachesThePage) {
    launchAndSettle();
    // The control covers 300 to 400 across and 200 to 260 down, so 350,230 lands on it and 100,120
    // reaches the page.
    auto control = addNativeView<ui::Control>(ui::Rect(300, 200, 100, 60), ui::Color::rgb255(0, 0, 255));
    int taps = 0;
    control->addTarget(this, [&](ui::Control&) { ++taps; }, ui::ControlEvent::TouchUpInside);

    click({350, 230});
    click({100, 120});

    // The mouse's events arrive in order, so once the second click has reached the page, the first
    // has been dealt with; its absence from the page then means the control took it.
    ASSERT_TRUE(waitFor([&] { return navigated("dizuvodova://clicked/100/120"); }));
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(navigated("dizuvodova://clicked/350/230")) << "the native view took that click";
}

// A second page inside a native view that clips to its bounds, as a native screen shows one.
TEST_F(DesktopApplicationTest, APageInsideAClippingViewShowsAndTakesClicksOnlyInsideItAndHidesWithIt) {
    using testing_support::XWindowShot;
    constexpr std::uint32_t kPageColour = 0xff00ff;
    constexpr std::uint32_t kGamePageColour = 0x00ff00;
    launchAndSettle();
    // The clip spans 100 to 200 across and 100 to 180 down. The page inside, at -40,-40 and 300 by
    // 200, would reach from 60,60 to 360,260 on screen. So 250,160 and 150,80 fall on the page's
    // frame but outside the clip, and must show the game page.
    auto clip = addNativeView<ui::View>(ui::Rect(100, 100, 100, 80), ui::Color::rgb255(0, 0, 255));
    clip->setClipsToBounds(true);
    auto page = std::make_shared<web::WebView>(ui::Rect(-40, -40, 300, 200));
    page->setBackgroundColor(ui::Color::rgb255(255, 0, 255));
    page->loadRequest("about:blank");
    clip->addSubview(page);
    application->stage()->sync();

    const auto shot = XWindowShot::takeWhen([&](const XWindowShot& picture) {
        return picture.shows(150 * kScale, 160 * kScale, kPageColour);
    });
    EXPECT_TRUE(shot.save("desktop-screens/clipped-page.png"));
    EXPECT_TRUE(shot.shows(150 * kScale, 160 * kScale, kPageColour)) << "inside the clip";
    EXPECT_TRUE(shot.shows(250 * kScale, 160 * kScale, kGamePageColour)) << "right of the clip: the game page";
    EXPECT_TRUE(shot.shows(150 * kScale, 80 * kScale, kGamePageColour)) << "above the clip: the game page";
    click({250, 160});
    EXPECT_TRUE(waitFor([&] { return navigated("dizuvodova://clicked/250/160"); })) << "the game page took the click";

    // Hiding the clipping view must hide the page inside it, even though the page itself is not
    // hidden.
    clip->setHidden(true);
    application->stage()->sync();
    const auto hidden = XWindowShot::takeWhen([&](const XWindowShot& picture) {
        return picture.shows(150 * kScale, 160 * kScale, kGamePageColour);
    });
    EXPECT_TRUE(hidden.save("desktop-screens/clipped-page-hidden.png"));
    EXPECT_TRUE(hidden.shows(150 * kScale, 160 * kScale, kGamePageColour)) << "the page hides with its ancestor";
}

class RecordingAlertDelegate : public ui::AlertViewDelegate {
public:
    // Records each button index in the order clicked.
    void alertViewClickedButtonAtIndex(ui::AlertView&, int index) override { clicked.push_back(index); }
    std::vector<int> clicked;
};

TEST_F(DesktopApplicationTest, WhileAnAlertIsShownOnlyItsButtonsTakeClicks) {
    launchAndSettle();
    auto listener = std::make_shared<RecordingAlertDelegate>();
    auto alert = std::make_shared<ui::AlertView>("提示", "等待支付结果", listener, "取消",
                                                 std::vector<std::string>{"确定"});
    alert->show();
    application->stage()->sync();
    render::Painter painter;
    // The painter gives the alert's button frames as they are drawn, so the click below lands on
    // the button with index 1.
    const auto layout = painter.frontAlertLayout(*container().view());
    ASSERT_TRUE(layout.has_value());
    const auto confirm = std::find_if(layout->buttons.begin(), layout->buttons.end(),
                                      [](const auto& button) { return button.index == 1; });
    ASSERT_NE(confirm, layout->buttons.end());

    // This click misses the alert's buttons; the alert must swallow it rather than let it reach
    // the page.
    click({100, 120});
    click(confirm->frame.center());

    ASSERT_TRUE(waitFor([&] { return !listener->clicked.empty(); }));
    // Only index 1 is recorded: the first click counted for no button.
    EXPECT_EQ(listener->clicked, std::vector<int>{1});
    EXPECT_FALSE(alert->isVisible());
    EXPECT_FALSE(navigated("dizuvodova://clicked/100/120")) << "the page is behind the alert";
}

class ReturnListener : public ui::TextFieldDelegate {
public:
    // Records the Return key and lets the field handle it.
    bool textFieldShouldReturn(ui::TextField&) override {
        returned = true;
        return true;
    }
    bool returned = false;
};

TEST_F(DesktopApplicationTest, KeysGoToTheFieldThatHasTheKeyboard) {
    launchAndSettle();
    auto field = addNativeView<ui::TextField>(ui::Rect(100, 40, 200, 30), ui::Color::white(1));
    auto listener = std::make_shared<ReturnListener>();
    field->setDelegate(listener);
    ASSERT_TRUE(field->becomeFirstResponder());

    // a, b, Backspace, c and Return leave "ac"; Return comes last, so once it is seen, the earlier
    // keys have been handled.
    for (unsigned long key : {XK_a, XK_b, XK_BackSpace, XK_c, XK_Return}) testing_support::XTestInput::pressKey(key);

    ASSERT_TRUE(waitFor([&] { return listener->returned; }));
    EXPECT_EQ(field->text(), "ac");
}

TEST_F(DesktopApplicationTest, TheFieldThatEditsShowsABlinkingCaretOnScreen) {
    launchAndSettle();
    auto field = addNativeView<ui::TextField>(ui::Rect(100, 40, 200, 30), ui::Color::white(1));
    ASSERT_TRUE(field->becomeFirstResponder());
    using testing_support::XWindowShot;
    // The insertion point of an empty left-aligned field stands at its left edge.
    const auto caretShown = [&] {
        return static_cast<bool>(XWindowShot::take().shows(101 * kScale, 55 * kScale, kCaretColour));
    };
    EXPECT_TRUE(waitFor(caretShown)) << "no caret";
    // Waiting for the caret shown, then hidden, then shown again proves that it blinks rather than
    // appearing once.
    EXPECT_TRUE(waitFor([&] { return !caretShown(); })) << "the caret does not blink";
    EXPECT_TRUE(waitFor(caretShown));
    EXPECT_TRUE(XWindowShot::take().save("desktop-screenshots/caret.png"));
}

// Refuses a typed blank, as the account screens do, and writes down every change it is asked about.
class BlankFilter : public ui::TextFieldDelegate {
public:
    // Logs each request as location+length and the quoted replacement. It refuses only a
    // replacement that is exactly one blank, so a paste with blanks inside passes.
    bool textFieldShouldChangeCharactersInRange(ui::TextField&, ui::TextRange range,
                                                const std::string& replacement) override {
        changes.push_back(std::to_string(range.location) + "+" + std::to_string(range.length) + " \"" + replacement +
                          "\"");
        return replacement != " ";
    }
    std::vector<std::string> changes;
};

TEST_F(DesktopApplicationTest, TheClipboardPastesAtTheCaretWhichKeysAndClicksMove) {
    using testing_support::XTestInput;
    launchAndSettle();
    auto field = addNativeView<ui::TextField>(ui::Rect(100, 40, 200, 30), ui::Color::white(1));
    auto filter = std::make_shared<BlankFilter>();
    field->setDelegate(filter);
    ASSERT_TRUE(field->becomeFirstResponder());
    const auto asked = [&](const std::string& change) {
        return waitFor([&] { return !filter->changes.empty() && filter->changes.back() == change; });
    };

    // Control+V pastes the whole clipboard as one change at the caret, which is at 0.
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), "ab cd", -1);
    XTestInput::pressKey(XK_v, XK_Control_L);
    ASSERT_TRUE(asked("0+0 \"ab cd\"")) << "one paste, blank and all";
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), " ", -1);
    XTestInput::pressKey(XK_Insert, XK_Shift_L);
    // The caret is at 5, the end of "ab cd"; the lone blank is refused.
    ASSERT_TRUE(asked("5+0 \" \""));
    EXPECT_EQ(field->text(), "ab cd") << "the refused paste changed nothing";

    // Home and Right put the caret at 1, Delete removes "b" to give "a cd", End and Left put the
    // caret at 3, and x goes in there to give "a cxd". asked waits for the last logged change, so
    // the delete's own entry does not matter.
    for (unsigned long key : {XK_Home, XK_Right, XK_Delete, XK_End, XK_Left, XK_x}) XTestInput::pressKey(key);
    ASSERT_TRUE(asked("3+0 \"x\""));
    EXPECT_EQ(field->text(), "a cxd");

    // A middle click puts the caret under it and pastes the primary selection there, on one line.
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_PRIMARY), "1\n2", -1);
    // One point inside the field's left edge, so the caret moves to 0 before the paste.
    XTestInput::middleClick(101 * kScale, 55 * kScale);
    ASSERT_TRUE(asked("0+0 \"1 2\""));
    EXPECT_EQ(field->text(), "1 2a cxd");

    // offsetOf gives the distance from the field's left edge to the gap after three shown
    // characters, so the click puts the caret between "1 2" and "a".
    const double afterThree = field->shownText()->offsetOf(3);
    click({100 + afterThree, 55});
    XTestInput::pressKey(XK_z);
    ASSERT_TRUE(asked("3+0 \"z\""));
    EXPECT_EQ(field->text(), "1 2za cxd");
}

// A pasted line separator is a line break like any other: the field shows one line, scrolled to
// the caret at its end with the newest letters beside it, and a click lands between the
// characters it shows.
TEST_F(DesktopApplicationTest, APastedLineSeparatorShowsAsABlankOnTheFieldsOneLine) {
    using testing_support::XTestInput;
    using testing_support::XWindowShot;
    launchAndSettle();
    auto field = addNativeView<ui::TextField>(ui::Rect(100, 40, 200, 30), ui::Color::white(1));
    ASSERT_TRUE(field->becomeFirstResponder());

    // 8 letters, the separator and 36 more make 45 characters, which the field shows scrolled to
    // its end.
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD),
                           "abcdefgh\u2028ijklmnopqrstuvwxyz0123456789", -1);
    XTestInput::pressKey(XK_v, XK_Control_L);
    ASSERT_TRUE(waitFor([&] { return field->text() == "abcdefgh ijklmnopqrstuvwxyz0123456789"; })) << field->text();

    // The caret at the field's right end, "9" just left of it.
    const int caretX = (300 - 1) * kScale;
    const auto picture = XWindowShot::takeWhen([&](const XWindowShot& taken) { return taken.shows(caretX, 55 * kScale, kCaretColour); });
    EXPECT_TRUE(picture.save("desktop-screenshots/line-separator-pasted.png"));
    EXPECT_TRUE(picture.shows(caretX, 55 * kScale, kCaretColour)) << "the caret at the end";
    int inkBesideTheCaret = 0;
    // Counts non-white pixels in a strip just left of the caret, from 290 to 297 points across and
    // 45 to 65 down; the white field gives none there unless letters are drawn.
    for (int x = 290 * kScale; x < 297 * kScale; ++x) {
        for (int y = 45 * kScale; y < 65 * kScale; ++y) inkBesideTheCaret += picture.colourAt(x, y) != 0xffffff;
    }
    EXPECT_GT(inkBesideTheCaret, 0) << "the newest letters beside the caret";

    // From its start again, a click after "ij" puts a typed letter there.
    XTestInput::pressKey(XK_Home);
    // Waiting for the caret at 0 ensures Home has been handled before offsetOf is read for the
    // click.
    ASSERT_TRUE(waitFor([&] { return field->caretPosition() == 0; }));
    click({100 + field->shownText()->offsetOf(11), 55});
    // "abcdefgh ij" is 11 characters, so the click after "j" puts the caret at 11, and z goes in
    // before "k".
    ASSERT_TRUE(waitFor([&] { return field->caretPosition() == 11; })) << field->caretPosition();
    XTestInput::pressKey(XK_z);
    ASSERT_TRUE(waitFor([&] { return field->text() == "abcdefgh ijzklmnopqrstuvwxyz0123456789"; })) << field->text();
}

class RecordingScrollDelegate : public ui::ScrollViewDelegate {
public:
    // Records the content offset each time a deceleration ends, one entry per settle.
    void scrollViewDidEndDecelerating(ui::ScrollView& view) override { stops.push_back(view.contentOffset()); }
    std::vector<ui::Point> stops;
};

// The left half of the screen is a native page that scrolls down (as the payment centre's
// does), holding three sideways pages of 200 x 100 (its payment methods); the first page holds
// a button. The game's page shows on the right half.
class NativeScrollingTest : public DesktopApplicationTest {
protected:
    // The inner pager spans 20 to 220 across and 100 to 200 down within the page, which is not
    // scrolled. So the button, at 10,10 and 80 by 40, sits at 30 to 110 across and 110 to 150 down
    // on screen, and kButtonMiddle is 70,130.
    void SetUp() override {
        launchAndSettle();
        page = addNativeView<ui::ScrollView>(ui::Rect(0, 0, 240, 320), ui::Color::rgb255(0, 0, 255));
        page->setContentSize({240, 800});
        pages = std::make_shared<ui::ScrollView>(ui::Rect(20, 100, 200, 100));
        pages->setContentSize({600, 100});
        pages->setPagingEnabled(true);
        pages->setDelegate(pagesDelegate);
        page->addSubview(pages);
        button = std::make_shared<ui::Button>(ui::Rect(10, 10, 80, 40));
        button->addTarget(this, [this](ui::Control&) { ++taps; }, ui::ControlEvent::TouchUpInside);
        pages->addSubview(button);
        application->stage()->sync();
    }

    static constexpr ui::Point kButtonMiddle{70, 130};  // of the screen as held
    std::shared_ptr<ui::ScrollView> page;
    std::shared_ptr<ui::ScrollView> pages;
    std::shared_ptr<ui::Button> button;
    // Initialised at construction, before SetUp hands it to the pager.
    std::shared_ptr<RecordingScrollDelegate> pagesDelegate = std::make_shared<RecordingScrollDelegate>();
    int taps = 0;
};

TEST_F(NativeScrollingTest, ADragPagesAPagingScrollViewAndItSettlesOnAPage) {
    // All points lie on the pager; the drag moves 140 points left, more than half of its 200-point
    // page, so the pager settles on the second page at 200.
    drag({{200, 150}, {160, 150}, {100, 150}, {60, 150}});

    ASSERT_TRUE(waitFor([&] { return !pagesDelegate->stops.empty(); }));
    EXPECT_EQ(pagesDelegate->stops, (std::vector<ui::Point>{{200, 0}})) << "past half a page: the next one";
    EXPECT_EQ(pages->contentOffset(), (ui::Point{200, 0}));
    EXPECT_EQ(page->contentOffset(), (ui::Point{}));
}

TEST_F(NativeScrollingTest, AWheelTurnScrollsATallScrollViewDown) {
    using Wheel = testing_support::XTestInput::Wheel;
    // 120,260 is on the tall page but below the pager, which ends at 200.
    turnWheel({120, 260}, Wheel::Down, 3);

    // 320 to the power two thirds is about 46.8 points per notch, so three notches reach about
    // 140.4.
    const double step = std::pow(320.0, 2.0 / 3);  // a notch, as GTK's scrolled windows step
    // Waiting past two and a half notches lets the scroll finish before the exact offset is
    // checked.
    ASSERT_TRUE(waitFor([&] { return page->contentOffset().y > 2.5 * step; }));
    EXPECT_NEAR(page->contentOffset().y, 3 * step, 1e-9);
    EXPECT_EQ(page->contentOffset().x, 0);
    EXPECT_EQ(pages->contentOffset(), (ui::Point{}));
}

TEST_F(NativeScrollingTest, AClickOnAButtonInsideAScrollViewTapsItAndADragFromItDoesNot) {
    click(kButtonMiddle);
    ASSERT_TRUE(waitFor([&] { return taps == 1; }));
    EXPECT_EQ(pages->contentOffset(), (ui::Point{}));

    // A 30-point drag is less than half a page, so the pager settles back at 0 and still records
    // the stop the test waits for; the tap count stays at 1.
    drag({kButtonMiddle, {kButtonMiddle.x - 30, kButtonMiddle.y}});
    ASSERT_TRUE(waitFor([&] { return !pagesDelegate->stops.empty(); }));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(pages->contentOffset(), (ui::Point{}));
}

TEST_F(NativeScrollingTest, DragsAndTheWheelOutsideNativeViewsReachThePage) {
    using Wheel = testing_support::XTestInput::Wheel;
    // x from 300 to 400 is right of the native page, which ends at 240.
    drag({{300, 200}, {350, 220}, {400, 250}});
    // The mouse's events reach the page in order: once this click has, so has the drag.
    click({420, 60});
    ASSERT_TRUE(waitFor([&] { return navigated("dizuvodova://clicked/420/60"); }));
    const std::string pointer = evaluate("JSON.stringify(window.pointer)");
    // The page keeps its pointer log in window.pointer; the log must hold the drag's start and end
    // points.
    EXPECT_NE(pointer.find("drag 300,200 400,250 moved"), std::string::npos) << pointer;

    turnWheel({300, 200}, Wheel::Down, 1);
    EXPECT_TRUE(waitFor([&] { return navigated("dizuvodova://wheel/down"); }));
    EXPECT_EQ(page->contentOffset(), (ui::Point{}));
    EXPECT_EQ(pages->contentOffset(), (ui::Point{}));
}

using testing_support::SessionBus;

using testing_support::ProgramRun;

TEST_F(DesktopApplicationTest, AUrlGivenToASecondProcessReachesThePageOfTheRunningInstance) {
    SessionBus bus;
    // The instance is started as the single one in the session; not remote means this one is the
    // running instance.
    launch(desktop::DesktopApplication::Instance::SingleInSession);
    ASSERT_FALSE(application->isRemote());
    const std::string url = "dizuvodova://safepay/?resultStatus=9000&memo=%E6%88%90%E5%8A%9F";

    // The second run gets the same bundle and the URL; the test expects it to end with status 0
    // once it has handed the URL over.
    ProgramRun second({"--bundle", bundle().string(), url});

    ASSERT_TRUE(waitFor([&] { return second.hasEnded() && !delegate->openedUrls().empty(); }));
    EXPECT_EQ(second.exitStatus(), 0);
    EXPECT_EQ(delegate->openedUrls(), std::vector<std::string>{url});
    // The page logs each handleOpenURL call in window.received; the newest entry must carry the
    // URL.
    EXPECT_EQ(evaluate("window.received[window.received.length - 1]"), "handleOpenURL " + url);
}

// An instance that ended lets go of its registration: the next one in the process is the
// session's own again, not a second that hands its URLs to nobody.
TEST_F(DesktopApplicationTest, AnInstanceStartedAfterAnotherEndedIsTheRunningOne) {
    SessionBus bus;
    launch(desktop::DesktopApplication::Instance::SingleInSession);
    application.reset();

    launch(desktop::DesktopApplication::Instance::SingleInSession);
    EXPECT_FALSE(application->isRemote());
}

TEST_F(DesktopApplicationTest, TheProgramWritesItsWindowToAScreenshotWhenItsTimeIsUpAndQuits) {
    const auto screenshot = home.path() / "screen.png";

    // Without a session bus the program is an instance of its own, whatever else runs here.
    ProgramRun program({"--home", (home.path() / "home").string(), "--screenshot", screenshot.string(),
                        "--exit-after", "1"},
                       {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (home.path() / "no-bus").string()}});

    ASSERT_TRUE(waitFor([&] { return program.hasEnded(); }));
    EXPECT_EQ(program.exitStatus(), 0);
    const testing_support::DecodedPng picture(screenshot);
    // The window is the landscape screen at kScale, 960 by 640 pixels.
    EXPECT_EQ(picture.width(), 480 * kScale);
    EXPECT_EQ(picture.height(), 320 * kScale);
}

}  // namespace
