/*
 * Turns a set of files into the bytes of a signed zip, entirely in memory. buildPackage() chains
 * the stages: manifestFor() hashes the files, packageItems() signs the manifest text and puts
 * manifest and signature ahead of the files, and writeZip() packs the items. Callers may run the
 * stages separately to alter the items in between. readFolder() supplies the files from disk.
 * Nothing is shared between calls; failures come back as an empty optional with the reason in
 * `error`.
 */
#include "pack/PackageWriter.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/archive/ZipReader.h"
#include "engine/net/Base64.h"
#include "engine/net/Sha256.h"

namespace rkpack {
namespace fs = std::filesystem;

namespace {

// These deleters let unique_ptr release the OpenSSL objects on every early return.
struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

Pkey readPrivateKey(const std::string& pem, std::string& error) {
    // The BIO reads straight from `pem` without copying, so the string must outlive it.
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    Pkey key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    // PEM can carry other key types, such as RSA, so the type is checked as well as the parse.
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) {
        error = "the private key is not an Ed25519 key in PEM form";
        return nullptr;
    }
    return key;
}

std::optional<std::string> rawPublicKey(EVP_PKEY* key, std::string& error) {
    // An Ed25519 public key is exactly 32 raw bytes, which makes 44 Base64 characters.
    unsigned char raw[32];
    size_t length = sizeof raw;
    if (EVP_PKEY_get_raw_public_key(key, raw, &length) != 1 || length != sizeof raw) {
        error = "cannot read the public key";
        return std::nullopt;
    }
    return engine::base64Encode(std::string_view(reinterpret_cast<const char*>(raw), length));
}

// Discarding drops an archive without writing it, which suits the error paths; a successful close
// must release the pointer first.
struct ZipClose {
    void operator()(zip_t* z) const { zip_discard(z); }
};

}  // namespace

std::optional<KeyPair> generateKeyPair(std::string& error) {
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr));
    EVP_PKEY* made = nullptr;
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &made) != 1) {
        error = "cannot make an Ed25519 key";
        return std::nullopt;
    }
    // Takes ownership of the raw pointer that keygen filled in, so the returns below free it.
    Pkey key(made);
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        error = "cannot write the private key";
        return std::nullopt;
    }
    char* data = nullptr;
    // `data` points into the BIO's own memory, so it is copied into the pair while the BIO is
    // alive.
    const long size = BIO_get_mem_data(bio.get(), &data);
    KeyPair pair;
    pair.privatePem.assign(data, static_cast<size_t>(size));
    std::optional<std::string> pub = rawPublicKey(key.get(), error);
    if (!pub) return std::nullopt;
    pair.publicKey = *pub;
    return pair;
}

std::optional<std::string> publicKeyOf(const std::string& privatePem, std::string& error) {
    Pkey key = readPrivateKey(privatePem, error);
    if (!key) return std::nullopt;
    return rawPublicKey(key.get(), error);
}

std::optional<std::string> signMessage(const std::string& privatePem, std::string_view message,
                                       std::string& error) {
    Pkey key = readPrivateKey(privatePem, error);
    if (!key) return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    unsigned char signature[64];
    size_t length = sizeof signature;
    // Ed25519 does its own hashing, so no digest is named, and it signs the whole message in one
    // call instead of in updates.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), signature, &length, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size()) != 1) {
        error = "cannot sign";
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(signature), length);
}

std::optional<std::string> writeZip(const std::vector<ZipItem>& items, std::string& error) {
    zip_error_t ze;
    zip_error_init(&ze);
    // An empty memory source that libzip grows as the archive is written.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &ze);
    if (!buffer) {
        error = std::string("cannot make a zip buffer: ") + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return std::nullopt;
    }
    std::unique_ptr<zip_t, ZipClose> z(zip_open_from_source(buffer, ZIP_TRUNCATE, &ze));
    if (!z) {
        // A failed open does not take over the source, so it is freed here; after a successful
        // open the archive owns a reference.
        zip_source_free(buffer);
        error = std::string("cannot open a zip buffer: ") + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return std::nullopt;
    }
    zip_error_fini(&ze);
    zip_source_keep(buffer);  // read back after the archive is closed
    // Closing the archive drops its own reference; this one keeps the written bytes reachable
    // until the function returns.
    std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> hold(buffer, zip_source_free);
    for (const ZipItem& item : items) {
        // The final 0 means libzip neither copies nor frees the bytes. It reads them during
        // zip_close(), so `items` must stay unchanged until then.
        zip_source_t* data = zip_source_buffer(z.get(), item.bytes.data(), item.bytes.size(), 0);
        // With the overwrite flag a repeated name replaces the earlier entry instead of failing.
        const zip_int64_t index =
            data ? zip_file_add(z.get(), item.name.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            // The archive owns the data source only once the add succeeds.
            if (data) zip_source_free(data);
            error = "cannot add \"" + item.name + "\": " + zip_strerror(z.get());
            return std::nullopt;
        }
        // Unix keeps the file mode in the upper 16 bits of the attributes: a regular file is
        // 0x81A4, stored as 0x81A40000, and a link is 0xA1FF, stored as 0xA1FF0000.
        const zip_uint32_t mode = item.symlink ? (S_IFLNK | 0777) : (S_IFREG | 0644);
        zip_file_set_external_attributes(z.get(), static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                         mode << 16);
    }
    // The archive is actually written here. On failure it stays open, and the unique_ptr discards
    // it.
    if (zip_close(z.get()) != 0) {
        error = std::string("cannot write the zip: ") + zip_strerror(z.get());
        return std::nullopt;
    }
    // A successful close has freed the handle, so the deleter must not run on it.
    z.release();  // closed

    std::string bytes;
    if (zip_source_open(buffer) != 0 || zip_source_seek(buffer, 0, SEEK_END) != 0) {
        error = "cannot read the zip back";
        return std::nullopt;
    }
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    // A failed tell gives -1: the buffer becomes empty, 0 bytes are read, and the comparison below
    // reports the error.
    bytes.resize(static_cast<size_t>(std::max<zip_int64_t>(size, 0)));
    const zip_int64_t got = zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    if (got != size) {
        error = "cannot read the zip back";
        return std::nullopt;
    }
    return bytes;
}

engine::UpdateManifest manifestFor(int number, const std::string& version,
                                   const std::vector<PackageFile>& files) {
    engine::UpdateManifest m;
    m.number = number;
    m.version = version;
    // Keeps the order given, so the same files in another order produce a different manifest text
    // and signature.
    for (const auto& f : files) m.files.push_back({f.path, f.bytes.size(), engine::sha256Hex(f.bytes)});
    return m;
}

std::optional<std::vector<ZipItem>> packageItems(int number, const std::string& version,
                                                 const std::vector<PackageFile>& files,
                                                 const std::string& privatePem, std::string& error) {
    // The signature covers these exact bytes, so the same string is signed and stored rather than
    // serialised twice.
    const std::string manifest = manifestFor(number, version, files).toJson();
    std::optional<std::string> signature = signMessage(privatePem, manifest, error);
    if (!signature) return std::nullopt;
    std::vector<ZipItem> items;
    items.push_back({engine::UpdateManifest::kEntryName, manifest});
    items.push_back({engine::UpdateManifest::kSignatureName, *signature});
    for (const auto& f : files) items.push_back({f.path, f.bytes});
    return items;
}

std::optional<std::string> buildPackage(int number, const std::string& version,
                                        const std::vector<PackageFile>& files, const std::string& privatePem,
                                        std::string& error) {
    std::optional<std::vector<ZipItem>> items = packageItems(number, version, files, privatePem, error);
    if (!items) return std::nullopt;
    return writeZip(*items, error);
}

std::optional<std::vector<PackageFile>> readFolder(const std::string& folder, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = "\"" + folder + "\" is not a folder";
        return std::nullopt;
    }
    std::vector<PackageFile> files;
    // With an error_code the iterator reports failures through `ec` instead of throwing; the loop
    // then ends and the check after it returns the error.
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Does not follow links, so a link to a folder or file is seen as a link and refused
        // below.
        const fs::file_status st = it->symlink_status();
        // Folders get no entry of their own, so an empty one leaves no trace in the result.
        if (fs::is_directory(st)) continue;
        const std::string relative = fs::relative(it->path(), folder).generic_string();
        if (!fs::is_regular_file(st)) {
            error = "\"" + relative + "\" is a link or a special file";
            return std::nullopt;
        }
        // The two manifest names are reserved because packageItems() adds entries under them, and
        // a file of the same name would overwrite those in the zip.
        if (!engine::ZipReader::isSafeName(relative) || relative == engine::UpdateManifest::kEntryName ||
            relative == engine::UpdateManifest::kSignatureName) {
            error = "\"" + relative + "\" is not a name a package may hold";
            return std::nullopt;
        }
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // Tests the input stream, not `bytes`: an empty file sets the fail bit only on the output
        // side and is accepted as empty content.
        if (!in) {
            error = "cannot read \"" + relative + "\"";
            return std::nullopt;
        }
        files.push_back({relative, bytes.str()});
    }
    if (ec) {
        error = "cannot list \"" + folder + "\": " + ec.message();
        return std::nullopt;
    }
    // Directory order is unspecified; sorting makes the same folder give the same manifest text.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return files;
}

}  // namespace rkpack
