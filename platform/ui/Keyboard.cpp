/*
 * Tracks the text field that is first responder and posts keyboard notifications for it. TextField
 * reports through fieldBeganEditing and forget and triggers announceShow and announceHide. Each
 * announcement carries the frame computed from status bar orientation, device idiom and screen
 * size, which endFrame reads back from a notification.
 */
#include "platform/ui/Keyboard.h"

#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

namespace ui {

Keyboard& Keyboard::shared() {
    // Never destroyed: fields held by other statics tell it about their end at exit.
    static auto* keyboard = new Keyboard;
    return *keyboard;
}

std::shared_ptr<TextField> Keyboard::firstResponder() const {
    return responder_ ? firstResponder_.lock() : nullptr;
}

Rect Keyboard::frame() const {
    const bool landscape = isLandscape(Application::shared().statusBarOrientation());
    const bool phone = Device::current().userInterfaceIdiom() == UserInterfaceIdiom::Phone;
    const double height = phone ? (landscape ? 162 : 216) : (landscape ? 352 : 264);
    Size screen = Screen::main().bounds().size;
    // Screen bounds are portrait, so landscape swaps them: a phone's 320 x 480 becomes 480 x 320
    // and the keyboard sits at (0, 158, 480, 162); in portrait it is (0, 264, 320, 216).
    if (landscape) screen = {screen.height, screen.width};
    return Rect(0, screen.height - height, screen.width, height);
}

std::optional<Rect> Keyboard::endFrame(const ns::Notification& notification) {
    const auto& info = notification.userInfo;
    // Any missing key, any non-object or any non-numeric coordinate yields no frame rather than a
    // partial one.
    if (!info.is_object() || !info.contains(kFrameEndUserInfoKey)) return std::nullopt;
    const auto& frame = info[kFrameEndUserInfoKey];
    for (const char* key : {"x", "y", "width", "height"}) {
        if (!frame.is_object() || !frame.contains(key) || !frame[key].is_number())
            return std::nullopt;
    }
    return Rect(frame["x"].get<double>(), frame["y"].get<double>(), frame["width"].get<double>(),
                frame["height"].get<double>());
}

void Keyboard::resignInside(const View& leaving) {
    auto field = firstResponder();
    if (field && field->isDescendantOf(leaving)) field->leaveWindow();
}

void Keyboard::reset() {
    firstResponder_.reset();
    responder_ = nullptr;
}

void Keyboard::fieldBeganEditing(const std::shared_ptr<TextField>& field) {
    firstResponder_ = field;
    // The raw pointer keeps the field's identity for forget, which may run when the weak pointer
    // can no longer be locked.
    responder_ = field.get();
}

void Keyboard::forget(const TextField& field) {
    if (responder_ == &field) reset();
}

void Keyboard::announceShow() const {
    announce(kWillShowNotification);
}

void Keyboard::announceHide() const {
    announce(kWillHideNotification);
}

void Keyboard::announce(const char* name) const {
    const Rect end = frame();
    nlohmann::json info = {
        {kFrameEndUserInfoKey,
         {{"x", end.x()}, {"y", end.y()}, {"width", end.width()}, {"height", end.height()}}}};
    ns::NotificationCenter::defaultCenter().post(name, {}, std::move(info));
}

}  // namespace ui
