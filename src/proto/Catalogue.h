#pragma once
// The bindings of every struct of the message catalogue (Messages.h) to the
// two schemas, built once and shared read-only by the client's session and
// the local server.
//
//     proto::Catalogue catalogue(c2s, s2c);
//     if (!catalogue.isValid()) for (auto& p : catalogue.problems()) log(p);
//     auto body = requests.encode(proto::pass_level::kName, catalogue.request<proto::pass_level>(),
//                                 proto::pass_level::Request{1, 12, 4001}, session);
//
// The start-up check: every message and record type of both schemas has its
// struct, every struct its message or type, tags and the presence of an
// answer agree, and every member fits its field (name, kind, list, nested
// type) with no field of the schema left without a member. Each miss is one
// line of problems(), "c2s handshake.request: field 'token' is a text, the
// member an integer"; a catalogue with problems still hands out its
// bindings, and those that do not fit refuse every encode and decode.
//
// Copies share their bindings. Single thread, like the codec.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/RecordBinding.h"
#include "engine/codec/Schema.h"
#include "proto/Messages.h"

namespace proto {

class Catalogue {
public:
    // How the bindings read and write: through the reader and writer written
    // for each struct where the schema has the fields they were written for,
    // or always by walking the fields (the same bytes and values, slower).
    enum class Paths { Straight, Walk };

    // Builds every binding of both schemas; a null schema leaves its bindings
    // invalid, each a problem.
    Catalogue(std::shared_ptr<const engine::Schema> c2s, std::shared_ptr<const engine::Schema> s2c,
              Paths paths = Paths::Straight);

    bool isValid() const { return problems_.empty(); }  // every binding fits its schema
    const std::vector<std::string>& problems() const { return problems_; }
    const std::shared_ptr<const engine::Schema>& c2s() const { return c2s_; }
    const std::shared_ptr<const engine::Schema>& s2c() const { return s2c_; }

    // The binding of message M's request or answer (M of Messages or Pushes).
    template <class M>
    const engine::RecordBinding<typename M::Request>& request() const {
        return binding<typename M::Request>();
    }
    template <class M>
    const engine::RecordBinding<typename M::Answer>& answer() const {
        static_assert(M::kAnswered, "the message is never answered");
        return binding<typename M::Answer>();
    }
    // The binding of any struct of Messages.h (a record type, a Request, an Answer).
    template <class T>
    const engine::RecordBinding<T>& binding() const {
        return *static_cast<const engine::RecordBinding<T>*>(slots_[detail::Slot<T>::kIndex].get());
    }

private:
    enum class Side { C2S, S2C };

    struct Made {
        Side side;
        std::string label;     // "c2s server_item", "s2c heartbeat.response"
        std::string typeName;  // a record type's name; empty for a message's part
        const std::vector<std::string>* problems = nullptr;
        std::vector<const engine::SchemaField*> (*unbound)(const void* binding) = nullptr;
        const void* binding = nullptr;
    };

    const std::shared_ptr<const engine::Schema>& schema(Side side) const {
        return side == Side::C2S ? c2s_ : s2c_;
    }
    static const char* sideName(Side side) { return side == Side::C2S ? "c2s" : "s2c"; }

    template <class T>
    engine::RecordBinding<T>& store(engine::RecordBinding<T> binding, Side side, std::string label,
                                    std::string typeName) {
        auto held = std::make_shared<engine::RecordBinding<T>>(std::move(binding));
        slots_[detail::Slot<T>::kIndex] = held;
        made_.push_back(Made{
            side, std::move(label), std::move(typeName), &held->problems(),
            [](const void* b) { return static_cast<const engine::RecordBinding<T>*>(b)->unboundFields(); },
            held.get()});
        return *held;
    }
    template <class T>
    engine::RecordBinding<T>& makeRecord(Side side, std::string_view type) {
        return store(engine::RecordBinding<T>(schema(side), type), side,
                     std::string(sideName(side)) + " " + std::string(type), std::string(type));
    }
    template <class T>
    engine::RecordBinding<T>& makeMessage(Side side, std::string_view message, engine::MessagePart part) {
        const char* suffix = part == engine::MessagePart::Request ? ".request" : ".response";
        return store(engine::RecordBinding<T>(schema(side), message, part), side,
                     std::string(sideName(side)) + " " + std::string(message) + suffix, std::string());
    }

    void bindAll(bool straight);  // Bindings.cpp, written by tools/gen_proto.py
    void check();

    std::shared_ptr<const engine::Schema> c2s_;
    std::shared_ptr<const engine::Schema> s2c_;
    std::vector<std::shared_ptr<const void>> slots_;  // engine::RecordBinding<T>, by detail::Slot<T>
    std::vector<Made> made_;                          // in the order bindAll made them
    std::vector<std::string> problems_;
};

}  // namespace proto
