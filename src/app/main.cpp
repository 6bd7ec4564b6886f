// The skyrush program: the game in a portrait window, or headless for tests, benchmarks and
// screenshots.
#include "app/bot/AutoPlayer.hpp"
#include "app/bot/LevelBalance.hpp"
#include "app/bot/PathAutoPlayer.hpp"
#include "app/frontend/ContentCheck.hpp"
#include "app/frontend/FrontEnd.hpp"
#include "host/core/PrintableText.hpp"
#include "app/layout/LayoutInspector.hpp"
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
    // The exit code follows the list of errors: 0 when it is empty, 1 otherwise. Problems go to
    // stderr and the summary line to stdout, so a script can keep the two apart.
    std::vector<std::string> errors;
    app::CheckContent(directory, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", host::PrintableText(e, 4096).c_str());
    std::printf("%s: %zu problem(s)\n", host::PrintableText(directory.string(), 4096).c_str(), errors.size());
    return errors.empty() ? 0 : 1;
}

// The game does not start on content that does not validate: it would play on with parts missing.
bool ContentReady(const std::filesystem::path& directory) {
    // Prints nothing when the check passes, so a normal start stays quiet. On failure the caller
    // is expected to leave with exit code 1.
    std::vector<std::string> errors;
    if (app::CheckContent(directory, errors)) return true;
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", host::PrintableText(e, 4096).c_str());
    std::fprintf(stderr, "skyrush: the content in %s has %zu problem(s); the game cannot start (see skyrush --validate)\n",
                 host::PrintableText(directory.string(), 4096).c_str(), errors.size());
    return false;
}

// Lays out every screen of the game at the phone shapes (or the one given) and prints what
// is broken; exits 1 when anything is.
int LayoutReport(int width, int height) {
    // Returns 2 when the font cannot be loaded, which keeps "could not check" apart from 1,
    // "checked and found something". The font is needed because the texts are measured with its
    // glyphs.
    app::GlyphAtlas atlas;
    std::string error;
    if (!atlas.Load(app::GlyphAtlas::kDefaultFont, error)) {
        std::fprintf(stderr, "--layout-report: %s\n", error.c_str());
        return 2;
    }
    app::LayoutInspector inspector(atlas);
    std::vector<app::LayoutFinding> findings;
    std::vector<app::ScreenShape> shapes(std::begin(app::kScreenShapes), std::end(app::kScreenShapes));
    // Declared out here because ScreenShape holds a bare pointer to its name: the string has to
    // live, unchanged, until the last shape has been inspected.
    std::string name;
    // A width of 0 means that no size was given. The height is then ignored and the whole table of
    // shapes is used.
    if (width > 0) {
        name = std::to_string(width) + "x" + std::to_string(height);
        shapes = {{name.c_str(), width, height}};
    }
    for (const app::ScreenShape& shape : shapes) {
        // The inspector and its atlas are shared by all the shapes, while InspectGame builds a new
        // engine for each one.
        std::vector<app::LayoutFinding> found = inspector.InspectGame(shape);
        findings.insert(findings.end(), found.begin(), found.end());
    }
    std::printf("%s", app::LayoutInspector::Report(findings, static_cast<int>(shapes.size())).c_str());
    return findings.empty() ? 0 : 1;
}

}  // namespace

// Parses the options, then tries the commands that print something and exit, and only after those
// starts the game. The first command that matches wins, so --format-content together with
// --validate only formats. Exit codes: 1 for problems found or a game that failed, 2 for options
// that this function itself rejects.
int main(int argc, char** argv) {
    CLI::App cli{"Skyrush"};
    app::FrontEndOptions options;
    // Kept as text and parsed by hand further down, since one option carries two numbers.
    std::string size;
    cli.add_flag("--headless", options.headless, "Run without a window, drawing into memory");
    cli.add_option("--size", size, "Screen size WxH (default 540x960; phone shapes such as 1080x2340)");
    cli.add_option("--frames", options.frames, "Frames to run (headless default 600; a window runs until closed)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "Seed of the random source");
    cli.add_option("--input", options.inputFile, "Scripted pointer and key events (see docs/input-format.md)");
    cli.add_option("--screenshot", options.screenshotFile, "Write the last frame to this PNG file");
    cli.add_option("--data-dir", options.dataDir, "Data folder (default $XDG_DATA_HOME/skyrush)");
    cli.add_option("--remote-settings", options.remoteSettingsFile,
                   "Remote settings from this JSON file (default remote-settings.json in the data folder)");
    cli.add_option("--cloud-dir", options.cloudDir,
                   "Folder of the cloud saved games, such as one a sync tool shares between computers (default: "
                   "the data folder's \"CloudFolder\" preference, else cloud/ in the data folder)");
    // The transformer below replaces the typed name with the enum value during parsing, ignoring
    // case, so "GPU" works like "gpu".
    std::map<std::string, app::RendererChoice> renderers{
        {"auto", app::RendererChoice::Auto}, {"software", app::RendererChoice::Software}, {"gpu", app::RendererChoice::Gpu}};
    cli.add_option("--renderer", options.renderer,
                   "How a window draws: software (a streaming texture a frame), gpu, or auto (software when the GL "
                   "driver rasterises in software)")
        ->transform(CLI::CheckedTransformer(renderers, CLI::ignore_case));
    cli.add_option("--record", options.recordFile,
                   "Write the run (seed, frame times, every input event) to this replay file when it ends");
    cli.add_option("--replay", options.replayFile,
                   "Play a replay file exactly as it was recorded (same build and content, from the same saves)");
    bool autoplay = false;
    cli.add_flag("--autoplay", autoplay, "A bot plays: through the start screen and the map into the next level");
    bool autoplayKeys = false, autoplayPad = false;
    cli.add_flag("--autoplay-keys", autoplayKeys, "The --autoplay bot plays with the keyboard only");
    cli.add_flag("--autoplay-gamepad", autoplayPad, "The --autoplay bot plays with a gamepad only");
    bool autoplayPath = false;
    cli.add_flag("--autoplay-tilepath", autoplayPath,
                 "A bot opens the tile-path mode from the start screen and rolls along the path to its end");
    std::string balanceLevel;
    cli.add_option("--level", balanceLevel,
                   "With --headless --autoplay: the balance figures of level N (or all), from fresh saves (see "
                   "docs/balance.md)");
    // Has an effect only together with --level; the range check refuses 0, so a measurement has at
    // least one run behind it.
    int balanceRuns = 6;
    cli.add_option("--runs", balanceRuns, "Runs of each level for --level, with the seeds 1 to K (default 6)")
        ->check(CLI::Range(1, 1000));
    bool balanceTable = false;
    cli.add_flag("--balance-table", balanceTable, "Print the table of upgrades owned before each level, then exit");
    std::string logLevel = "info";
    cli.add_option("--log-level", logLevel, "Least important log lines shown: error, warning, info (default) or debug")
        ->check(CLI::IsMember({"error", "warning", "info", "debug"}));
    std::string validateDir;
    // The option object is kept because the folder may be left out: the string is then empty just
    // as if the option had not been given, and only the object tells the two apart.
    CLI::Option* validate =
        cli.add_option("--validate", validateDir, "Check every scene, template and level of a content folder (default: "
                                                  "the game's own), then exit")
            ->expected(0, 1);
    std::string formatDir;
    CLI::Option* format = cli.add_option("--format-content", formatDir,
                                         "Rewrite the JSON files of a content folder (default: the game's own) in the "
                                         "canonical layout, then exit")
                              ->expected(0, 1);
    bool layoutReport = false;
    cli.add_flag("--layout-report", layoutReport,
                 "Lay out every screen at five phone shapes (or at --size) in every language, print what overflows, "
                 "overlaps or leaves the safe area, then exit");
    // Returns from main on a parse error, and also after --help, so nothing below runs in those
    // cases. Options have to be registered above it.
    CLI11_PARSE(cli, argc, argv);

    // The membership check above already limits the names; the fallback gives a defined level
    // should the parser not know one of them.
    options.logLevel = host::ParseLogLevel(logLevel).value_or(host::LogLevel::Info);

    // These two commands come before any ContentReady call, so they can be run on content with
    // which the game refuses to start.
    if (*format)
        return host::ContentFormat::RunCommand(formatDir.empty() ? host::Content::DefaultDirectory()
                                                                 : std::filesystem::path(formatDir));
    if (*validate) return Validate(validateDir.empty() ? host::Content::DefaultDirectory() : std::filesystem::path(validateDir));

    if (balanceTable) {
        std::printf("%s", app::LevelBalance::OwnedTable().c_str());
        return 0;
    }
    // Handled before --size is parsed, so the size plays no part in the balance figures. The plain
    // --autoplay flag is required here; the keyboard and gamepad variants do not stand in for it.
    if (!balanceLevel.empty()) {
        if (!options.headless || !autoplay) {
            std::fprintf(stderr, "--level is the balance command: it needs --headless --autoplay\n");
            return 2;
        }
        if (!ContentReady(host::Content::DefaultDirectory())) return 1;
        const int count = app::LevelBalance::LevelCount();
        // Levels count from 0, so with 10 levels "all" runs 0 to 9.
        int first = 0, last = count - 1;
        if (balanceLevel != "all") {
            char extra = 0;
            // The extra character catches trailing text: "3" converts one item and is accepted,
            // while "3x" converts two and "x" none, and both are refused.
            if (std::sscanf(balanceLevel.c_str(), "%d%c", &first, &extra) != 1 || first < 0 || first >= count) {
                std::fprintf(stderr, "--level: '%s' is not all nor a level from 0 to %d\n",
                             host::PrintableText(balanceLevel, 64).c_str(), count - 1);
                return 2;
            }
            last = first;
        }
        for (int level = first; level <= last; ++level) {
            std::printf("%s\n", app::LevelBalance::Format(app::LevelBalance::Measure(level, balanceRuns)).c_str());
            // Measuring a level can take a while; flushing shows its line at once, even when the
            // output goes to a pipe or a file.
            std::fflush(stdout);
        }
        return 0;
    }

    if (!size.empty()) {
        int w = 0, h = 0;
        char x = 0, extra = 0;
        // Exactly three items must convert: "1080x2340" gives 3, "1080x" gives 2 and "1080x2340p"
        // gives 4. The count is tested first, so the values are looked at only once all of them
        // have been read.
        if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 16 ||
            h < 16 || w > 8192 || h > 8192) {
            std::fprintf(stderr, "--size: '%s' is not WxH with both between 16 and 8192 (such as 1080x2340)\n",
                         size.c_str());
            return 2;
        }
        // Without --size these two keep the defaults of FrontEndOptions.
        options.width = w;
        options.height = h;
    }
    // The size text decides, not options.width, which holds a default even when no size was given.
    // There is no ContentReady call before this, so a scene that fails to load turns up as a
    // finding in the report.
    if (layoutReport) return LayoutReport(size.empty() ? 0 : options.width, options.height);

    if (!options.replayFile.empty() && (autoplay || autoplayPath)) {
        std::fprintf(stderr, "--replay plays the recorded input: a bot cannot play as well\n");
        return 2;
    }

    // Checked before the front end is built, so with content that fails the check no window is
    // opened.
    if (!ContentReady(host::Content::DefaultDirectory())) return 1;

    app::FrontEnd frontEnd(options);
    std::string error;
    // Start has to succeed before the bots are set up and Run is called; on failure it fills in
    // the reason that is printed here.
    if (!frontEnd.Start(error)) {
        std::fprintf(stderr, "skyrush: %s\n", host::PrintableText(error, 4096).c_str());
        return 1;
    }
    // When several flags are given, the tile-path bot wins over the other one, and the keyboard
    // wins over the gamepad. --autoplay-keys or --autoplay-gamepad is enough to choose the bot,
    // and touch is what remains when neither is set.
    if (autoplayPath)
        frontEnd.engine().Get<app::PathAutoPlayer>().OpenFromHome = true;
    else if (autoplay || autoplayKeys || autoplayPad)
        frontEnd.engine().Get<app::AutoPlayer>().hands = autoplayKeys  ? app::AutoPlayer::Hands::Keyboard
                                                         : autoplayPad ? app::AutoPlayer::Hands::Gamepad
                                                                       : app::AutoPlayer::Hands::Touch;
    frontEnd.Run();
    // Printed before the failure is looked at, so a headless run that went wrong still shows its
    // figures. The exit code then tells the two outcomes apart.
    if (options.headless) std::printf("%s\n", frontEnd.Summary().c_str());
    if (!frontEnd.failure().empty()) {
        std::fprintf(stderr, "skyrush: %s\n", host::PrintableText(frontEnd.failure(), 4096).c_str());
        return 1;
    }
    return 0;
}
