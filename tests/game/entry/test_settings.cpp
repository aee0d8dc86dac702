// The settings file and the environment: what is read, what wins, and that
// errors never quote a value.
#include <gtest/gtest.h>

#include <cstdlib>

#include "settings.h"
#include "support/TempDir.h"

namespace {

// Sets a variable for the test's lifetime and restores what was there.
class ScopedEnv {
public:
    // The old value is copied into a string before the variable changes, since the pointer from
    // getenv may not survive setenv. A null value unsets the variable. Only the pointer to the
    // name is kept, so the name must outlive the object, as a string literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    // Empty when the variable did not exist, which is different from a variable set to an empty
    // text; the destructor needs this to choose between setenv and unsetenv.
    std::optional<std::string> old_;
};

// An integer in the file is read back as its decimal text, 7001 as "7001". Keys without a special
// meaning are kept too, and an absent key gives nullopt, or the fallback in getOr.
TEST(Settings, FileTextsAndIntegers) {
    rktest::TempDir dir{"rk-settings"};
    const std::string file =
        dir.write("s.json", R"({"server_addr": "10.0.0.5", "server_port": 7001, "extra": "x"})");
    Settings s = Settings::fromFile(file);
    EXPECT_EQ(s.get("server_addr"), "10.0.0.5");
    EXPECT_EQ(s.get("server_port"), "7001");
    EXPECT_EQ(s.get("extra"), "x");
    EXPECT_EQ(s.get("sdk_app_key"), std::nullopt);
    EXPECT_EQ(s.getOr("sdk_app_key", "none"), "none");
}

// The rows go from broken syntax to a wrong top level to wrong value types. In the last one the
// fault is 1.5, which is not an integer, and the marked text sits under another key, so the
// message may not quote a neighbour either.
TEST(Settings, BadFilesNameTheFaultNeverTheValue) {
    rktest::TempDir dir{"rk-settings"};
    struct Row {
        const char* content;
        const char* says;
    } rows[] = {
        {R"({"sdk_app_secret": "HUSH-1)", "is not valid JSON"},
        {R"(["HUSH-1"])", "is not a JSON object"},
        {R"({"sdk_app_secret": ["HUSH-1"]})", "\"sdk_app_secret\" must be a text or an integer"},
        {R"({"sdk_app_secret": 1.5, "note": "HUSH-1"})", "\"sdk_app_secret\" must be a text or an integer"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.content);
        const std::string file = dir.write("bad.json", r.content);
        try {
            Settings::fromFile(file);
            // Reached only when fromFile returns normally, which would mean that a bad file was
            // accepted.
            ADD_FAILURE() << "no error";
        } catch (const SettingsError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(r.says), std::string::npos) << what;
            EXPECT_EQ(what.find("HUSH-1"), std::string::npos) << what;
        }
    }
    EXPECT_THROW(Settings::fromFile(dir.path() + "absent.json"), SettingsError);
}

TEST(Settings, WhichFileIsRead) {
    rktest::TempDir writable{"rk-writable"};
    {
        // Clears RK_SETTINGS for this block, so a value in the developer's own shell cannot decide
        // the result. The order proved here and below is: the given path, then RK_SETTINGS, then
        // the local file in the writable folder, then an empty text for none.
        ScopedEnv unset("RK_SETTINGS", nullptr);
        EXPECT_EQ(Settings::locateFile("", writable.path()), "");  // none
        // The same call gave an empty text before this write, so the file's existence is what
        // makes the difference.
        const std::string local = writable.write(Settings::kLocalFileName, "{}");
        EXPECT_EQ(Settings::locateFile("", writable.path()), local);
        EXPECT_EQ(Settings::locateFile("/given.json", writable.path()), "/given.json");
    }
    ScopedEnv set("RK_SETTINGS", "/from/env.json");
    EXPECT_EQ(Settings::locateFile("", writable.path()), "/from/env.json");
    EXPECT_EQ(Settings::locateFile("/given.json", writable.path()), "/given.json");
}

// The overlay replaces a key that is already set, adds one that was absent and leaves a key
// without a variable as it was. The variable's name is RK_ followed by the key in capitals.
TEST(Settings, EnvironmentWinsForKnownKeys) {
    ScopedEnv addr("RK_SERVER_ADDR", "192.0.2.7");
    ScopedEnv key("RK_SDK_APP_KEY", "env-key");
    ScopedEnv other("RK_SOMETHING_ELSE", "ignored");
    Settings s;
    s.set("server_addr", "10.0.0.5");
    s.set("server_port", "7001");
    s.overlayEnvironment();
    EXPECT_EQ(s.get("server_addr"), "192.0.2.7");
    EXPECT_EQ(s.get("server_port"), "7001");
    EXPECT_EQ(s.get("sdk_app_key"), "env-key");
    EXPECT_FALSE(s.has("something_else"));
    EXPECT_EQ(Settings::environmentName("sdk_verify_url"), "RK_SDK_VERIFY_URL");
}

}  // namespace
