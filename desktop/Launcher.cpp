/*
 * Reads a small set of launcher options and runs whatever application the caller's factory makes.
 * Most options are collected in a RunOptions passed to runApplication, but the two folder options
 * are applied to FileUtils at once, while parsing. launch therefore parses before it calls
 * makeApp, so the application is built with the folders already set.
 */
#include "Launcher.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/FileUtils.h"

namespace gv {

bool parseLauncherOptions(int argc, char** argv, RunOptions& out) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Returns a pointer into argv, or null after printing a message; on success it advances i
        // so that the loop does not read the value as an option.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--size") {
            const char* v = value("--size");
            int w = 0, h = 0;
            // The null test must stay first, because sscanf cannot be given a null string.
            if (!v || std::sscanf(v, "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0 || w > 8192 || h > 8192) {
                std::fprintf(stderr, "--size wants WxH, such as 720x1280\n");
                return false;
            }
            out.frame = Size(static_cast<float>(w), static_cast<float>(h));
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return false;
            out.screenshot = v;
        } else if (a == "--after") {
            const char* v = value("--after");
            char* end = nullptr;
            double s = v ? std::strtod(v, &end) : -1;
            // end is set only when there was a value, so !v has to be tested before *end is read.
            if (!v || *end || s < 0) {
                std::fprintf(stderr, "--after wants seconds, such as 1.5\n");
                return false;
            }
            out.seconds = s;
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return false;
            // Takes effect immediately and is not undone if a later option turns out to be bad.
            FileUtils::setWritablePath(v);
        } else if (a == "--resources") {
            const char* v = value("--resources");
            if (!v) return false;
            FileUtils::setResourceRoot(v);
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

int launch(int argc, char** argv, const std::function<std::unique_ptr<Application>()>& makeApp) {
    RunOptions options;
    if (!parseLauncherOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s [--headless] [--size WxH] [--screenshot FILE] [--after SECONDS] "
                     "[--data-dir DIR] [--resources DIR]\n",
                     argv[0]);
        // Bad options end the launch before any application is made.
        return 2;
    }
    // Owned here for the whole run; it is destroyed after runApplication has returned the exit
    // status.
    std::unique_ptr<Application> app = makeApp();
    return runApplication(*app, options);
}

}  // namespace gv
