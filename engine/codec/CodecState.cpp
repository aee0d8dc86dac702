/*
 * Finds the header type in a schema and writes headers field by field. find() must succeed before
 * write(), which uses the two field numbers it stores.
 */
#include "engine/codec/CodecState.h"

#include "engine/codec/RecordCodec.h"

namespace engine {

bool HeaderLayout::find(const std::shared_ptr<const Schema>& schemaPtr, std::string_view name,
                        HeaderLayout& out, std::string& why) {
    const Schema& schema = *schemaPtr;
    out.type = schema.typeIndex(name);
    if (out.type < 0) {
        why = "no header type '" + std::string(name) + "'";
        return false;
    }
    const SchemaType& t = schema.type(out.type);
    const SchemaField* tag = t.findField("type");
    const SchemaField* session = t.findField("session");
    // The null test comes first, so a missing field fails like one of the wrong kind or a list.
    auto isInteger = [](const SchemaField* f) { return f && f->kind == FieldKind::Integer && !f->isList; };
    if (!isInteger(tag) || !isInteger(session)) {
        why = "header type '" + std::string(name) + "' needs integer fields 'type' and 'session'";
        return false;
    }
    out.tagField = tag->number;
    out.sessionField = session->number;
    auto reader = std::make_shared<RecordBinding<HeaderFields>>(schemaPtr, name);
    reader->field<&HeaderFields::type>("type").field<&HeaderFields::session>("session");
    out.reader = std::move(reader);
    return true;
}

void HeaderLayout::write(std::string& out, std::optional<int64_t> tag, std::optional<int64_t> session) const {
    struct Entry {
        uint32_t number;
        int64_t value;
    };
    Entry entries[2];
    int n = 0;
    if (tag) entries[n++] = {tagField, *tag};
    if (session) entries[n++] = {sessionField, *session};
    // Fields go out in ascending number, whichever of the two the schema numbers lower; with one
    // entry there is nothing to sort.
    if (n == 2 && entries[0].number > entries[1].number) std::swap(entries[0], entries[1]);
    // The count leads, even when it is 0.
    RecordCodec::writeVarint(out, static_cast<uint64_t>(n));
    for (int i = 0; i < n; ++i) {
        // The field number sits above three low bits that hold the kind: number 2 contributes 16.
        RecordCodec::writeVarint(out, (uint64_t{entries[i].number} << 3) | RecordCodec::kInteger);
        RecordCodec::writeVarint(out, RecordCodec::zigzag(entries[i].value));
    }
}

}  // namespace engine
