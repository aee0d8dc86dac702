// Fuzz target over the JSON files a run reads its settings from: the client's
// settings file, its configuration (config.json, which an update may
// replace) and the local server's settings file. The first byte picks which
// (its value mod 3); the rest is the text. A bad file is refused with an
// error that says why, never a crash; a good one gives values of the kinds
// they must have.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzFolder.h"
#include "config.h"
#include "devserver/ServerSettings.h"
#include "engine/base/Log.h"
#include "settings.h"

namespace {

const std::string& file() {
    static const std::string f = makeFuzzFolder("rk-fuzz-settings") + "/settings.json";
    return f;
}

void write(const std::string& text) {
    std::ofstream out(file(), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
        case 0:
            write(text);
            try {
                Settings settings = Settings::fromFile(file());
                for (const std::string& key : Settings::knownKeys()) settings.get(key);
            } catch (const SettingsError& e) {
                if (std::string(e.what()).empty()) std::abort();
            }
            return 0;
        case 1:
            try {
                Settings settings;
                parseConfig(text, settings);
            } catch (const ConfigError& e) {
                if (std::string(e.what()).empty()) std::abort();
            }
            return 0;
        default: {
            write(text);
            devserver::ServerConfig config;
            std::string error;
            if (!devserver::loadServerSettings(file(), config, &error) && error.empty()) std::abort();
            return 0;
        }
    }
}
