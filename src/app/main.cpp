// The skyrush program: the game in a portrait window, or headless for tests, benchmarks and
// screenshots.
#include "app/bot/AutoPlayer.hpp"
#include "app/bot/PathAutoPlayer.hpp"
#include "app/frontend/ContentCheck.hpp"
#include "app/frontend/FrontEnd.hpp"
#include "host/core/PrintableText.hpp"
#include "host/data/Content.hpp"
#include "host/data/ContentFormat.hpp"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Every scene, template, term table and level of a content folder; prints one problem a line.
int Validate(const std::filesystem::path& directory) {
    std::vector<std::string> errors;
    app::CheckContent(directory, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", host::PrintableText(e, 4096).c_str());
    std::printf("%s: %zu problem(s)\n", host::PrintableText(directory.string(), 4096).c_str(), errors.size());
    return errors.empty() ? 0 : 1;
}

// The game does not start on content that does not validate: it would play on with parts missing.
bool ContentReady(const std::filesystem::path& directory) {
    std::vector<std::string> errors;
    if (app::CheckContent(directory, errors)) return true;
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", host::PrintableText(e, 4096).c_str());
    std::fprintf(stderr, "skyrush: the content in %s has %zu problem(s); the game cannot start (see skyrush --validate)\n",
                 host::PrintableText(directory.string(), 4096).c_str(), errors.size());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Skyrush"};
    app::FrontEndOptions options;
    std::string size;
    cli.add_flag("--headless", options.headless, "Run without a window, drawing into memory");
    cli.add_option("--size", size, "Screen size WxH (default 540x960; phone shapes such as 1080x2340)");
    cli.add_option("--frames", options.frames, "Frames to run (headless default 600; a window runs until closed)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "Seed of the random source");
    cli.add_option("--input", options.inputFile, "Scripted pointer and key events (see docs/input-format.md)");
    cli.add_option("--screenshot", options.screenshotFile, "Write the last frame to this PNG file");
    cli.add_option("--data-dir", options.dataDir, "Data folder (default $XDG_DATA_HOME/skyrush)");
    cli.add_option("--cloud-dir", options.cloudDir,
                   "Folder of the cloud saved games, such as one a sync tool shares between computers (default: "
                   "the data folder's \"CloudFolder\" preference, else cloud/ in the data folder)");
    std::map<std::string, app::RendererChoice> renderers{
        {"auto", app::RendererChoice::Auto}, {"software", app::RendererChoice::Software}, {"gpu", app::RendererChoice::Gpu}};
    cli.add_option("--renderer", options.renderer,
                   "How a window draws: software (a streaming texture a frame), gpu, or auto (software when the GL "
                   "driver rasterises in software)")
        ->transform(CLI::CheckedTransformer(renderers, CLI::ignore_case));
    bool autoplay = false;
    cli.add_flag("--autoplay", autoplay, "A bot plays: through the start screen and the map into the next level");
    bool autoplayPath = false;
    cli.add_flag("--autoplay-tilepath", autoplayPath,
                 "A bot opens the tile-path mode from the start screen and rolls along the path to its end");
    std::string logLevel = "info";
    cli.add_option("--log-level", logLevel, "Least important log lines shown: error, warning, info (default) or debug")
        ->check(CLI::IsMember({"error", "warning", "info", "debug"}));
    std::string validateDir;
    CLI::Option* validate =
        cli.add_option("--validate", validateDir, "Check every scene, template and level of a content folder (default: "
                                                  "the game's own), then exit")
            ->expected(0, 1);
    std::string formatDir;
    CLI::Option* format = cli.add_option("--format-content", formatDir,
                                         "Rewrite the JSON files of a content folder (default: the game's own) in the "
                                         "canonical layout, then exit")
                              ->expected(0, 1);
    CLI11_PARSE(cli, argc, argv);

    options.logLevel = host::ParseLogLevel(logLevel).value_or(host::LogLevel::Info);

    if (*format)
        return host::ContentFormat::RunCommand(formatDir.empty() ? host::Content::DefaultDirectory()
                                                                 : std::filesystem::path(formatDir));
    if (*validate) return Validate(validateDir.empty() ? host::Content::DefaultDirectory() : std::filesystem::path(validateDir));

    if (!size.empty()) {
        int w = 0, h = 0;
        char x = 0, extra = 0;
        if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 16 ||
            h < 16 || w > 8192 || h > 8192) {
            std::fprintf(stderr, "--size: '%s' is not WxH with both between 16 and 8192 (such as 1080x2340)\n",
                         size.c_str());
            return 2;
        }
        options.width = w;
        options.height = h;
    }

    if (!ContentReady(host::Content::DefaultDirectory())) return 1;

    app::FrontEnd frontEnd(options);
    std::string error;
    if (!frontEnd.Start(error)) {
        std::fprintf(stderr, "skyrush: %s\n", host::PrintableText(error, 4096).c_str());
        return 1;
    }
    if (autoplayPath)
        frontEnd.engine().Get<app::PathAutoPlayer>().OpenFromHome = true;
    else if (autoplay)
        frontEnd.engine().Get<app::AutoPlayer>();
    frontEnd.Run();
    if (options.headless) std::printf("%s\n", frontEnd.Summary().c_str());
    if (!frontEnd.failure().empty()) {
        std::fprintf(stderr, "skyrush: %s\n", host::PrintableText(frontEnd.failure(), 4096).c_str());
        return 1;
    }
    return 0;
}
