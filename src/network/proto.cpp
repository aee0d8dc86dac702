/*
 * Reads each schema's text through FileUtils and parses it. The two loads are independent, so a
 * failed one leaves just its own pointer null.
 */
#include "network/proto.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

std::shared_ptr<const engine::Schema> loadSchema(const char* path) {
    auto* files = engine::FileUtils::getInstance();
    // Tested first so that the log tells a missing file from a refused one.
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

proto_schemas proto_schemas::load() {
    return proto_schemas{loadSchema("proto/c2s.schema"), loadSchema("proto/s2c.schema")};
}
