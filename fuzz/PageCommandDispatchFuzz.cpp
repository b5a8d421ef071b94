// Page commands after parsing: each line of the input is a command URL of the application's
// scheme ("dizuvodova://" and the line) that the page navigates to, one after the other, on
// the launched application with headless media and kits and servers no request reaches. None
// of them loads; every script the bridge hands the page is one well-formed call (its texts
// correctly escaped literals) with the arguments its function takes; the activity indicator
// follows "activity"; music plays only from the bundle's sound folder. Alerts are pressed away
// after each input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/MainViewController.h"
#include "app/PageCommand.h"
#include "fuzz/ScriptCall.h"
#include "fuzz/Shell.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StringValue.h"

namespace {

constexpr int kInputsPerLaunch = 512;

bool isFlag(long long value) {
    return value == 0 || value == 1;
}

// The scripts page commands lead to, with the arguments their functions take.
void checkScript(const std::string& script) {
    const auto call = fuzzing::ScriptCall::read(script);
    const auto& name = call.function;
    const auto count = call.arguments.size();
    if (name == "firstLaunch" || name == "setLanguage") {
        if (count != 1 || !isFlag(call.number(0))) __builtin_trap();
    } else if (name == "newEnterGame") {
        if (count != 2 || !isFlag(call.number(0)) || !isFlag(call.number(1))) __builtin_trap();
    } else if (name == "SetToken") {
        if (count != 1) __builtin_trap();
        (void)call.text(0);
    } else if (name == "PrepareSuccess") {
        if (count != 0) __builtin_trap();
    }
}

void checkMusicFolder(const MainViewController& game) {
    const auto& player = game.player();
    if (!player || !player->audioPlayer()) return;
    static const auto folder = ns::Bundle::main().root() / "www-old/Flex/Images";
    if (player->audioPlayer()->path().parent_path() != folder) __builtin_trap();
}

void checkActivity(const MainViewController& game, const PageCommand& command) {
    const auto value = command.argument(1);
    if (command.name() != "activity" || !value || !game.activity()) return;
    if (game.activity()->isAnimating() != (ns::StringValue::intValue(*value) != 0)) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ns::LogCapture quiet;
    auto& shell = fuzzing::Shell::reused(kInputsPerLaunch, [](fuzzing::Shell& launched) {
        launched.page().setScriptObserver(checkScript);
    });
    quiet.clear();

    std::string_view lines(reinterpret_cast<const char*>(data), size);
    auto& game = shell.game();
    while (!lines.empty()) {
        const auto end = lines.find('\n');
        const auto line = lines.substr(0, end);
        lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
        const std::string url = std::string(PageCommand::kScheme) + "://" + std::string(line);
        if (shell.page().navigate(url)) __builtin_trap();
        if (const auto command = PageCommand::parse(url)) checkActivity(game, *command);
        checkMusicFolder(game);
    }
    shell.page().clearScripts();
    shell.pressEveryAlert();
    shell.settle();
    return 0;
}
