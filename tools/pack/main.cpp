// rkpack: makes the update key pair and builds signed hot-update packages.
//
//   rkpack keygen --private KEY.pem          new key pair; the private key is written (mode 0600),
//                                            the public key (the client's update_public_key) printed
//   rkpack pubkey --private KEY.pem          prints the public key of a private key
//   rkpack pack --private KEY.pem --number N --version V --from DIR --out FILE.zip
//                                            package N of the files below DIR, bringing clients to V
//
// The private key is read from a file only, never from the command line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "pack/PackageWriter.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: rkpack keygen --private KEY.pem\n"
                 "       rkpack pubkey --private KEY.pem\n"
                 "       rkpack pack --private KEY.pem --number N --version V --from DIR --out FILE.zip\n");
    return 2;
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    out = bytes.str();
    return true;
}

// Writes a new file only (never over an existing key), readable by its owner alone.
bool writeSecretFile(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return false;
    const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return (::close(fd) == 0) && ok;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

// The package's config, when it has one, should name the version the package brings:
// the client takes the stored version from it at every launch.
void warnOnConfigVersion(const std::vector<rkpack::PackageFile>& files, const std::string& version) {
    for (const auto& f : files) {
        if (f.path != "res/config.json") continue;
        auto doc = nlohmann::json::parse(f.bytes, nullptr, false);
        if (!doc.is_object() || !doc.contains("version") || doc["version"] != version)
            std::fprintf(stderr, "rkpack: warning: res/config.json does not name version %s\n",
                         version.c_str());
    }
}

int fail(const std::string& what) {
    std::fprintf(stderr, "rkpack: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    std::map<std::string, std::string> opts;
    for (int i = 2; i < argc; ++i) {
        std::string key = argv[i];
        if (key.rfind("--", 0) != 0 || i + 1 >= argc) return usage();
        opts[key.substr(2)] = argv[++i];
    }
    if (!opts.count("private")) return usage();
    std::string error;

    if (command == "keygen") {
        auto pair = rkpack::generateKeyPair(error);
        if (!pair) return fail(error);
        if (!writeSecretFile(opts["private"], pair->privatePem))
            return fail("cannot create " + opts["private"] + " (it must not exist yet)");
        std::printf("%s\n", pair->publicKey.c_str());
        return 0;
    }

    std::string pem;
    if (!readFile(opts["private"], pem)) return fail("cannot read " + opts["private"]);
    if (command == "pubkey") {
        auto pub = rkpack::publicKeyOf(pem, error);
        if (!pub) return fail(error);
        std::printf("%s\n", pub->c_str());
        return 0;
    }
    if (command != "pack" || !opts.count("number") || !opts.count("version") || !opts.count("from") ||
        !opts.count("out"))
        return usage();

    int number = 0;
    try {
        size_t used = 0;
        number = std::stoi(opts["number"], &used);
        if (used != opts["number"].size() || number < 1) throw std::invalid_argument("number");
    } catch (const std::exception&) {
        return fail("--number must be a whole number from 1");
    }
    auto files = rkpack::readFolder(opts["from"], error);
    if (!files) return fail(error);
    warnOnConfigVersion(*files, opts["version"]);
    auto zip = rkpack::buildPackage(number, opts["version"], *files, pem, error);
    if (!zip) return fail(error);
    if (!writeFile(opts["out"], *zip)) return fail("cannot write " + opts["out"]);
    std::printf("rkpack: package %d (%s): %zu file(s), %zu bytes\n", number, opts["version"].c_str(),
                files->size(), zip->size());
    return 0;
}
