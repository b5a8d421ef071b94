// The sandbox's WeChat: started by the application's kit with a shared picture, it shows the
// picture and the scene with a send and a cancel button, then answers the way the real app
// does, by opening the application's URL (`dizuvodova <answer URL>` hands it to the running
// instance). DIZUVODOVA_SANDBOX_WECHAT_CHOICE=send|cancel chooses by itself after a second;
// DIZUVODOVA_SANDBOX_WECHAT_RECORD=DIR keeps there what it received (received.png, scene.txt)
// and a picture of its window (wechat-client.png), for tests.
#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "tools/sandbox/WeChatClientStandIn.h"

namespace {

// The window is kept so that recordWindow can capture it when the answer is made.
struct Session {
    WeChatClientStandIn::Share share;
    GtkWidget* window = nullptr;
    bool answered = false;
};

// Read anew on each call; the record functions are called only when it returns a value.
const char* recordFolder() { return std::getenv("DIZUVODOVA_SANDBOX_WECHAT_RECORD"); }

// Errors land in error and are ignored: an unreadable picture just leaves received.png absent.
void recordReceived(const Session& session) {
    const std::filesystem::path folder = recordFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::filesystem::copy_file(session.share.picture, folder / "received.png",
                               std::filesystem::copy_options::overwrite_existing, error);
    // scene.txt holds the scene number, 0, 1 or 2, as readArguments allows.
    std::ofstream(folder / "scene.txt") << session.share.scene << '\n';
}

// Captures the window as it is on screen; when it is not realized or no capture comes back,
// nothing is written.
void recordWindow(const Session& session) {
    GdkWindow* window = gtk_widget_get_window(session.window);
    if (!window) return;
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window),
                                                 gdk_window_get_height(window));
    if (!shot) return;
    const auto file = std::filesystem::path(recordFolder()) / "wechat-client.png";
    gdk_pixbuf_save(shot, file.c_str(), "png", nullptr, nullptr);
    g_object_unref(shot);
}

void answer(Session& session, bool sent) {
    // Only the first answer counts, so a later timer or window close after a button does nothing.
    if (session.answered) return;
    session.answered = true;
    // The window is captured before the spawn and gtk_main_quit, while it is still shown.
    if (recordFolder()) recordWindow(session);
    // responseUrl makes the answer through the kit: errcode 0 when sent, -2 when cancelled.
    const auto url = WeChatClientStandIn::responseUrl(session.share, sent);
    // G_SPAWN_DEFAULT does not search PATH, so the program must be a path.
    gchar* argv[] = {const_cast<gchar*>(DIZUVODOVA_APP_PROGRAM), const_cast<gchar*>(url.c_str()), nullptr};
    GError* error = nullptr;
    if (!g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error)) {
        std::cerr << "wechat-client: cannot return to the application: " << error->message << '\n';
        g_error_free(error);
    }
    // Quits even when the spawn failed, so the client ends after its one answer.
    gtk_main_quit();
}

void onSend(GtkButton*, gpointer session) { answer(*static_cast<Session*>(session), true); }
// Takes a GtkWidget* because it also serves the window's destroy signal.
void onCancel(GtkWidget*, gpointer session) { answer(*static_cast<Session*>(session), false); }

gboolean chooseByItself(gpointer session) {
    const char* choice = std::getenv("DIZUVODOVA_SANDBOX_WECHAT_CHOICE");
    // Only "send" sends; any other value cancels.
    answer(*static_cast<Session*>(session), choice && std::string(choice) == "send");
    return G_SOURCE_REMOVE;
}

GtkWidget* buildWindow(Session& session) {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "微信（沙盒）");
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 10);
    gtk_container_set_border_width(GTK_CONTAINER(box), 14);
    // The load error is not kept; an unreadable file gives a null pixbuf and the fallback texts
    // below.
    GdkPixbuf* picture = gdk_pixbuf_new_from_file(session.share.picture.c_str(), nullptr);
    // For example, a 640 by 480 picture shows "640 × 480".
    const std::string size = picture ? std::to_string(gdk_pixbuf_get_width(picture)) + " × " +
                                           std::to_string(gdk_pixbuf_get_height(picture))
                                     : "无法读取";
    GtkWidget* shown = picture ? gtk_image_new_from_pixbuf(picture) : gtk_label_new("（没有图片）");
    // gtk_image_new_from_pixbuf takes its own reference, so the local one is dropped here.
    if (picture) g_object_unref(picture);
    // sceneName maps 0 and 1 to their own names and any other number to the third.
    const std::string scene = "分享到" + WeChatClientStandIn::sceneName(session.share.scene);
    GtkWidget* send = gtk_button_new_with_label("发送");
    GtkWidget* cancel = gtk_button_new_with_label("取消");
    g_signal_connect(send, "clicked", G_CALLBACK(onSend), &session);
    g_signal_connect(cancel, "clicked", G_CALLBACK(onCancel), &session);
    // Closing the window counts as a cancel.
    g_signal_connect(window, "destroy", G_CALLBACK(onCancel), &session);
    gtk_box_pack_start(GTK_BOX(box), gtk_label_new(scene.c_str()), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), shown, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(box), gtk_label_new(("图片 " + size).c_str()), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), send, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), cancel, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(window), box);
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    // Everything after the program name goes in; readArguments demands exactly five items.
    const auto read = WeChatClientStandIn::readArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* refusal = std::get_if<WeChatClientStandIn::Refusal>(&read)) {
        std::cerr << "wechat-client: " << refusal->message << '\n';
        return 2;
    }
    // The arguments are checked before gtk_init, so bad usage exits with status 2 without a
    // display.
    gtk_init(&argc, &argv);
    Session session{std::get<WeChatClientStandIn::Share>(read)};
    // What came in is recorded before the window is built, so it is kept whatever the answer.
    if (recordFolder()) recordReceived(session);
    session.window = buildWindow(session);
    gtk_widget_show_all(session.window);
    // A 1000 ms one-shot timer, armed only when the variable is set.
    if (std::getenv("DIZUVODOVA_SANDBOX_WECHAT_CHOICE")) g_timeout_add(1000, chooseByItself, &session);
    gtk_main();
    return 0;
}
