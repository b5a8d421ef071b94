// The sandbox's Alipay client app: opened with "safepay://alipayclient/?...", it shows the order
// with a pay and a cancel button, then returns to the application the way the real one does, by
// opening the application's own URL (`dizuvodova <return URL>` hands it to the running
// instance). DIZUVODOVA_SANDBOX_ALIPAY_CHOICE=pay|cancel chooses by itself after a second.
#include <gtk/gtk.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/sandbox/AlipayClientStandIn.h"

namespace {

// The button callbacks and the timer share it through one pointer; it lives on main's stack for
// all of gtk_main.
struct Session {
    AlipayClientStandIn::Payment payment;
    bool answered = false;
};

// Reads the whole file as bytes. An unreadable path yields an empty string rather than an error,
// and that empty text is what returnUrl then receives.
std::string readFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void answer(Session& session, AlipayClientStandIn::Outcome outcome) {
    // Only the first answer counts. A later timer, click or window close after it does nothing, so
    // one payment is never answered twice.
    if (session.answered) return;
    session.answered = true;
    // The key file is read when answering, not at startup.
    const auto url = AlipayClientStandIn::returnUrl(session.payment, outcome, readFile(DIZUVODOVA_ALIPAY_DEV_KEY));
    if (!url) {
        std::cerr << "alipay-client: the development key cannot sign\n";
    } else {
        // G_SPAWN_DEFAULT does not search PATH, so the program must be a path; the spawn is
        // asynchronous and this client does not wait for it.
        gchar* argv[] = {const_cast<gchar*>(DIZUVODOVA_APP_PROGRAM), const_cast<gchar*>(url->c_str()), nullptr};
        GError* error = nullptr;
        if (!g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error)) {
            std::cerr << "alipay-client: cannot return to the application: " << error->message << '\n';
            g_error_free(error);
        }
    }
    // Quits in every case, even when signing or spawning failed, so the client ends after its one
    // answer.
    gtk_main_quit();
}

void onPay(GtkButton*, gpointer session) { answer(*static_cast<Session*>(session), AlipayClientStandIn::Outcome::Paid); }
// Takes a GtkWidget* because it also serves the window's destroy signal.
void onCancel(GtkWidget*, gpointer session) {
    answer(*static_cast<Session*>(session), AlipayClientStandIn::Outcome::Cancelled);
}

gboolean chooseByItself(gpointer session) {
    const char* choice = std::getenv("DIZUVODOVA_SANDBOX_ALIPAY_CHOICE");
    // Any value other than "pay", "cancel" or a misspelling alike, cancels.
    const bool pay = choice && std::string(choice) == "pay";
    answer(*static_cast<Session*>(session),
           pay ? AlipayClientStandIn::Outcome::Paid : AlipayClientStandIn::Outcome::Cancelled);
    // Runs once; returning G_SOURCE_REMOVE drops the timer.
    return G_SOURCE_REMOVE;
}

GtkWidget* buildWindow(Session& session) {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "支付宝（沙盒）");
    gtk_window_set_default_size(GTK_WINDOW(window), 360, 240);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
    gtk_container_set_border_width(GTK_CONTAINER(box), 18);
    GtkWidget* order = gtk_label_new(session.payment.orderText.c_str());
    gtk_label_set_line_wrap(GTK_LABEL(order), TRUE);
    gtk_label_set_selectable(GTK_LABEL(order), TRUE);
    GtkWidget* pay = gtk_button_new_with_label("付款");
    GtkWidget* cancel = gtk_button_new_with_label("取消");
    g_signal_connect(pay, "clicked", G_CALLBACK(onPay), &session);
    g_signal_connect(cancel, "clicked", G_CALLBACK(onCancel), &session);
    // Closing the window counts as a cancel.
    g_signal_connect(window, "destroy", G_CALLBACK(onCancel), &session);
    gtk_box_pack_start(GTK_BOX(box), gtk_label_new("支付宝（沙盒）"), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), order, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(box), pay, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), cancel, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(window), box);
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: alipay-client safepay://alipayclient/?...\n";
        return 2;
    }
    // The URL is checked before gtk_init, so a bad request exits with status 2 without a display.
    auto payment = AlipayClientStandIn::readOpeningUrl(argv[1]);
    if (!payment) {
        std::cerr << "alipay-client: not a client-app request\n";
        return 2;
    }
    gtk_init(&argc, &argv);
    Session session{std::move(*payment)};
    gtk_widget_show_all(buildWindow(session));
    // A 1000 ms one-shot timer, armed only when the variable is set.
    if (std::getenv("DIZUVODOVA_SANDBOX_ALIPAY_CHOICE")) g_timeout_add(1000, chooseByItself, &session);
    gtk_main();
    return 0;
}
