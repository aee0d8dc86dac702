#include "network/proto.h"

#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

std::optional<proto>& parsed() {
    static std::optional<proto> p;
    return p;
}

std::shared_ptr<const engine::Schema> load(const char* path) {
    auto* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        engine::logf("proto: schema \"%s\" not found", path);
        return nullptr;
    }
    engine::SchemaError error;
    auto schema = engine::Schema::parse(files->getStringFromFile(path), &error, path);
    if (!schema) engine::logf("proto: schema \"%s\" refused", path);
    return schema;
}

}  // namespace

const proto& proto::get() {
    if (!parsed()) parsed() = proto{load("proto/c2s.schema"), load("proto/s2c.schema")};
    return *parsed();
}

void proto::reset() {
    parsed().reset();
}
