#!/usr/bin/env python3
"""Writes the message catalogue under src/proto/ from res/proto/c2s.schema and
res/proto/s2c.schema: Messages.h (a struct per record type, a request and an
answer struct per message) and Bindings.cpp (the binding of each struct).

Run from anywhere after changing a schema:  python3 tools/gen_proto.py
--check compares the committed files with what would be written and exits 1
when they differ (the test suite runs it).

Rules of the output:
- integer -> int64_t, text -> std::string, boolean -> bool, double -> double,
  a record type -> its struct, list T -> std::vector<T>.
- A field whose comment in the schema starts with "optional" is one whose
  absence means something to its reader: its member is std::optional<T>.
- A field or type named as a C++ keyword gets a trailing underscore (class_).
- The header type `package` has no struct: engine::MessageHost reads and
  writes it.
- Messages of s2c (pushes) and any record types s2c declares live in
  namespace proto::push.
- Bindings.cpp also holds a straight reader and writer per struct (fields in
  order, entry keys as constants; engine/codec/Straight.h has their pieces),
  which a binding takes only when the loaded schema has the fields they were
  written for. A struct on a circle of types, with more than 64 fields, or
  nesting one of those, has none and is walked.
"""

import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCHEMAS = [("c2s", "res/proto/c2s.schema"), ("s2c", "res/proto/s2c.schema")]
OUT_MESSAGES = "src/proto/Messages.h"
OUT_BINDINGS = "src/proto/Bindings.cpp"
HEADER_TYPE = "package"
SCALARS = {"integer": "int64_t", "text": "std::string", "boolean": "bool", "double": "double"}
DEFAULTS = {"integer": " = 0", "boolean": " = false", "double": " = 0.0", "text": ""}
KEYWORDS = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t char32_t class
compl concept const consteval constexpr constinit const_cast continue co_await co_return co_yield decltype
default delete do double dynamic_cast else enum explicit export extern false float for friend goto if inline
int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private protected public register
reinterpret_cast requires return short signed sizeof static static_assert static_cast struct switch template
this thread_local throw true try typedef typeid typename union unsigned using virtual void volatile wchar_t
while xor xor_eq Request Answer NoAnswer kName kTag kAnswered
""".split())


class SchemaFault(Exception):
    pass


# ---------------------------------------------------------------- reading a schema

def tokenize(text):
    """Tokens with their line, and the comment of each line (without '#')."""
    tokens, comments = [], {}
    for number, line in enumerate(text.split("\n"), 1):
        code, _, comment = line.partition("#")
        if _:
            comments[number] = comment.strip()
        for m in re.finditer(r"[A-Za-z_][A-Za-z0-9_]*|\d+|[{}:]|\S", code):
            tokens.append((m.group(0), number))
    return tokens, comments


class Reader:
    def __init__(self, text, origin):
        self.tokens, self.comments = tokenize(text)
        self.origin = origin
        self.at = 0

    def fault(self, why):
        line = self.tokens[self.at][1] if self.at < len(self.tokens) else "end"
        raise SchemaFault("%s, line %s: %s" % (self.origin, line, why))

    def peek(self):
        return self.tokens[self.at][0] if self.at < len(self.tokens) else None

    def take(self, expected=None):
        if self.at >= len(self.tokens):
            self.fault("unexpected end of the text")
        token, line = self.tokens[self.at]
        if expected is not None and token != expected:
            self.fault("expected %r, found %r" % (expected, token))
        self.at += 1
        return token, line

    def name(self):
        token, line = self.take()
        if not re.match(r"[A-Za-z_]", token):
            self.fault("expected a name, found %r" % token)
        return token, line

    def number(self):
        token, _ = self.take()
        if not token.isdigit():
            self.fault("expected a number, found %r" % token)
        return int(token)

    def lead_comment(self, line):
        """The comment lines right above `line` (a block, no blank line between)."""
        out = []
        n = line - 1
        while n in self.comments and not self._has_code(n):
            out.insert(0, self.comments[n])
            n -= 1
        while out and (not out[0] or set(out[0]) <= set("-= ")):
            out.pop(0)
        return [c for c in out if not re.match(r"^-{4,}", c)]

    def _has_code(self, line):
        return any(l == line for _, l in self.tokens)

    def fields(self):
        self.take("{")
        fields = []
        while self.peek() != "}":
            name, line = self.name()
            number = self.number()
            self.take(":")
            is_list = self.peek() == "list"
            if is_list:
                self.take()
            kind, _ = self.name()
            comment = self.comments.get(line, "") if self._last_field_on(line) else ""
            fields.append({"name": name, "number": number, "list": is_list, "kind": kind,
                           "comment": comment, "optional": comment.lower().startswith("optional")})
        self.take("}")
        return fields

    def _last_field_on(self, line):
        # The comment of a line belongs to the last field declared on it.
        nxt = self.at
        while nxt < len(self.tokens) and self.tokens[nxt][1] == line:
            if self.tokens[nxt][0] == ":":
                return False
            nxt += 1
        return True


def parse(text, origin):
    r = Reader(text, origin)
    types, messages = [], []
    while r.peek() is not None:
        word, line = r.take()
        if word == "type":
            name, _ = r.name()
            types.append({"name": name, "fields": r.fields(), "doc": r.lead_comment(line)})
        elif word == "message":
            name, _ = r.name()
            tag = r.number()
            m = {"name": name, "tag": tag, "request": None, "response": None, "doc": r.lead_comment(line)}
            r.take("{")
            while r.peek() != "}":
                part, _ = r.take()
                if part not in ("request", "response"):
                    r.fault("expected 'request', 'response' or '}', found %r" % part)
                if r.peek() == ":":
                    r.take()
                    m[part] = r.name()[0]
                else:
                    m[part] = r.fields()
            r.take("}")
            messages.append(m)
        else:
            r.fault("expected 'type' or 'message', found %r" % word)
    return types, messages


# ---------------------------------------------------------------- writing

def ident(name):
    return name + "_" if name in KEYWORDS else name


def member_type(f, qualify, members):
    t = SCALARS.get(f["kind"])
    if t is None:
        t = ident(f["kind"])
        if t in members:  # a member named as a type would change the type name's meaning in the struct
            t = qualify[t] + t
    if f["list"]:
        t = "std::vector<%s>" % t
    if f["optional"]:
        t = "std::optional<%s>" % t
    return t


def member_comment(f):
    return re.sub(r"^optional\b[:;,]?\s*", "", f["comment"])


def aligned(pairs):
    """Lines of (code, comment) with the comments of consecutive lines aligned."""
    width = max([len(code) for code, comment in pairs if comment] or [0])
    return [code + ("  " + " " * (width - len(code)) + "// " + comment if comment else "")
            for code, comment in pairs]


def struct_lines(name, fields, qualify, indent):
    out = ["%sstruct %s {" % (indent, name)]
    rows = []
    members = {ident(f["name"]) for f in fields}
    for f in fields:
        default = ""
        if not f["list"] and not f["optional"]:
            default = DEFAULTS.get(f["kind"], "")
        code = "%s    %s %s%s;" % (indent, member_type(f, qualify, members), ident(f["name"]), default)
        rows.append((code, member_comment(f)))
    out += aligned(rows)
    out.append("%s    bool operator==(const %s&) const = default;" % (indent, name))
    out.append("%s};" % indent)
    return out


def wrap(line, limit=110):
    """A statement over the line limit, broken after its '=' as clang-format would."""
    if len(line) <= limit or " = " not in line:
        return [line]
    head, tail = line.split(" = ", 1)
    return [head + " =", "        " + tail]


def ordered_types(types, origin):
    """Types so that a struct is complete before a member holds it alone or
    optional; lists may hold a type declared later (or the type itself)."""
    by_name = {t["name"]: t for t in types}
    done, visiting, order = set(), set(), []

    def visit(t, via_list):
        name = t["name"]
        if name in done:
            return
        if name in visiting:
            if via_list:
                return
            raise SchemaFault("%s: type '%s' holds itself outside a list" % (origin, name))
        visiting.add(name)
        for f in t["fields"]:
            if f["kind"] in by_name:
                visit(by_name[f["kind"]], f["list"])
        visiting.discard(name)
        done.add(name)
        order.append(t)

    for t in types:
        visit(t, False)
    return order


def check_names(side, types, messages, known):
    origin = "%s.schema" % side
    for t in types:
        for f in t["fields"]:
            if f["kind"] not in SCALARS and f["kind"] not in known:
                raise SchemaFault("%s: type '%s' field '%s' names unknown type '%s'"
                                  % (origin, t["name"], f["name"], f["kind"]))
    names = [ident(t["name"]) for t in types] + [ident(m["name"]) for m in messages]
    for n in names:
        if names.count(n) > 1:
            raise SchemaFault("%s: '%s' names both a type and a message" % (origin, n))


# ---------------------------------------------------------------- straight readers and writers

WIRE = {"integer": 0, "boolean": 1, "double": 3, "text": 4}
WIRE_RECORD, WIRE_LIST = 5, 6
FIELD_KIND = {"integer": "Integer", "boolean": "Boolean", "double": "Double", "text": "Text"}
RESETS = {"integer": " = 0;", "boolean": " = false;", "double": " = 0.0;", "text": ".clear();"}
MAX_STRAIGHT_FIELDS = 64


def varint_size(v):
    n = 1
    while v >= 0x80:
        v >>= 7
        n += 1
    return n


def field_key(f):
    if f["list"]:
        kind = WIRE_LIST
    else:
        kind = WIRE.get(f["kind"], WIRE_RECORD)
    return (f["number"] << 3) | kind


def straight_types(entries):
    """The record types (by side and name) that get straight code: not on a
    circle, at most MAX_STRAIGHT_FIELDS fields, nesting only such types."""
    records = {e["record"]: e for e in entries if e["record"]}
    state, ok = {}, {}

    def visit(name):
        if state.get(name) == "done":
            return ok[name]
        if state.get(name) == "visiting":
            return False  # a circle: every type on it stays walked
        state[name] = "visiting"
        e = records[name]
        good = len(e["fields"]) <= MAX_STRAIGHT_FIELDS
        for f in e["fields"]:
            if f["kind"] not in SCALARS and not visit((e["side"], f["kind"])):
                good = False
        state[name] = "done"
        ok[name] = good and ok.get(name, True)
        return ok[name]

    for name in records:
        visit(name)
    return {name for name, good in ok.items() if good}


def straight_entry_ok(e, straight):
    if not e["fields"] or len(e["fields"]) > MAX_STRAIGHT_FIELDS:
        return False
    if e["record"] and e["record"] not in straight:
        return False
    return all(f["kind"] in SCALARS or (e["side"], f["kind"]) in straight for f in e["fields"])


def records_read(held, i):
    return "straight::records(%s, in, readStraight, *t.slots[%d].nested, depth + 1)" % (held, i)


def read_expression(f, i):
    """The read of field f (the i-th) once its key is taken; None for a boolean,
    whose key is its value."""
    m = "o." + ident(f["name"])
    held = "straight::engage(%s)" % m if f["optional"] else m
    if f["list"] and f["kind"] in SCALARS:
        return "c.through([&] { return straight::list(%s, t.slots[%d], in, depth); })" % (m, i)
    if f["list"]:
        return "c.through([&] { return %s; })" % records_read(held, i)
    if f["kind"] == "boolean":
        return None
    if f["kind"] == "text":
        return "c.through([&] { return straight::read(%s, in); })" % held
    if f["kind"] in SCALARS:
        return "c.read(%s)" % held
    return ("c.through([&] { return straight::record(in, [&] { return readStraight(*t.slots[%d].nested, "
            "%s, in, depth + 1); }); })" % (i, held))


def straight_read(e):
    """The reader of a struct: the order the writers write (every field in
    order, optional ones when present) read straight through, anything else by
    readEntries."""
    cpp, fields = e["cpp"], e["fields"]
    plain = sum(1 for f in fields if not f["optional"])
    optional = plain < len(fields)
    out = ["bool readStraight(const BoundType& t, %s& o, BoundIn& in, int depth) {" % cpp,
           "    if (depth > engine::RecordCodec::kMaxDepth) return false;",
           "    const uint8_t* const start = in.mark();",
           "    straight::Cursor c(in);"]
    if optional:
        out += ["    uint64_t left;  // entries beyond the plain fields",
                "    if (!c.entries(%d, left)) goto entries;" % plain]
    else:
        out.append("    if (!c.entries(%d)) goto entries;" % plain)
    for i, f in enumerate(fields):
        m = "o." + ident(f["name"])
        key = field_key(f)
        read = read_expression(f, i)
        if not f["optional"]:
            if read is None:
                out.append("    if (!c.flag<0x%02x>(%s)) goto entries;" % (key, m))
            elif i == len(fields) - 1 and f["list"] and f["kind"] not in SCALARS:
                # The last read is the reader's own last call, once the count is used up.
                if optional:
                    out.append("    if (left) goto entries;")
                out += ["    if (!c.key<0x%02x>()) goto entries;" % key,
                        "    c.sync();",
                        "    return %s;" % records_read(m, i)]
                break
            else:
                out.append("    if (!c.key<0x%02x>()) goto entries;" % key)
                out.append("    if (!%s) return false;" % read)
            continue
        if read is None:
            out += ["    if (bool v; left && c.flag<0x%02x>(v)) {" % key,
                    "        --left;",
                    "        %s = v;" % m]
        else:
            out += ["    if (left && c.key<0x%02x>()) {" % key,
                    "        --left;",
                    "        if (!%s) return false;" % read]
        out += ["    } else {",
                "        %s.reset();" % m,
                "    }"]
    if optional:
        out.append("    if (left) goto entries;")
    if not out[-1].startswith("    return "):
        out += ["    c.sync();",
                "    return true;"]
    out += ["entries:",
            "    in.rewind(start);",
            "    return readEntries(t, o, in, depth);",
            "}"]
    return read_entries(e) + [""] + out


def read_entries(e):
    cpp, fields = e["cpp"], e["fields"]
    out = ["[[gnu::noinline]] bool readEntries(const BoundType& t, %s& o, BoundIn& in, int depth) {" % cpp,
           "    const uint8_t* const start = in.mark();",
           "    straight::Cursor c(in);",
           "    uint64_t count;",
           "    if (!c.begin(depth, count)) return false;",
           "    uint64_t seen = 0;",
           "    for (; count > 0; --count) {",
           "        uint64_t key;",
           "        if (!c.varint(key)) return false;",
           "        switch (key) {"]
    for i, f in enumerate(fields):
        m = "o." + ident(f["name"])
        held = "straight::engage(%s)" % m if f["optional"] else m
        key = field_key(f)
        read = read_expression(f, i)
        if read is None:
            out.append("            case 0x%02x:  // %s, false" % (key, f["name"]))
            out.append("            case 0x%02x:  // %s, true" % (key + 1, f["name"]))
            out.append("                if (!straight::take(seen, %d)) break;" % i)
            out.append("                %s = key == 0x%02x;" % (held, key + 1))
        else:
            out.append("            case 0x%02x:  // %s" % (key, f["name"]))
            out.append("                if (!straight::take(seen, %d)) break;" % i)
            out.append("                if (!%s) return false;" % read)
        out.append("                continue;")
    out += ["        }",
            "        in.rewind(start);  // an entry this reader does not expect: the walk reads the record",
            "        return engine::detail::walkRead(t, &o, in, depth);",
            "    }",
            "    if (seen != 0x%x) {" % ((1 << len(fields)) - 1)]
    for i, f in enumerate(fields):
        m = "o." + ident(f["name"])
        if f["optional"]:
            reset = "%s.reset();" % m
        elif f["list"]:
            reset = "%s.clear();" % m
        elif f["kind"] in SCALARS:
            reset = m + RESETS[f["kind"]]
        else:
            reset = "engine::detail::resetBound(*t.slots[%d].nested, &%s);" % (i, m)
        out.append("        if (!(seen & 0x%x)) %s" % (1 << i, reset))
    out += ["    }", "    c.sync();", "    return true;", "}"]
    return out


def straight_write(e):
    cpp, fields = e["cpp"], e["fields"]
    out = ["bool writeStraight(const BoundType& t, const %s& o, BoundOut& out, int depth) {" % cpp,
           "    if (straight::tooDeep(out, depth)) return false;",
           "    char* p;"]
    plain = sum(1 for f in fields if not f["optional"])
    optional = ["uint64_t{o.%s.has_value()}" % ident(f["name"]) for f in fields if f["optional"]]
    # Runs of scalars written through p after one room check: [room, [lines]];
    # a run of None is a line that writes through `out` itself.
    runs = [[10 if optional else varint_size(plain),
             ["    p = straight::count(p, %s);" % " + ".join([str(plain)] + optional)]]]

    def scalar(room, line):
        if runs[-1][0] is None:
            runs.append([0, []])
        runs[-1][0] += room
        runs[-1][1].append(line)

    def alone(lines):
        runs.append([None, lines])

    for i, f in enumerate(fields):
        m = "o." + ident(f["name"])
        key = field_key(f)
        ks = varint_size(key)
        value = "*" + m if f["optional"] else m
        guard = "if (%s) " % m if f["optional"] else ""
        if (f["list"] and f["kind"] in SCALARS) or (not f["list"] and f["kind"] == "text"):
            alone(["    if (%s!straight::field(out, %s, t.slots[%d], depth)) return false;"
                   % ("%s && " % m if f["optional"] else "", value, i)])
        elif f["kind"] == "integer":
            scalar(ks + 10, "    %sp = straight::integer<0x%02x>(p, %s);" % (guard, key, value))
        elif f["kind"] == "boolean":
            scalar(varint_size(key + 1), "    %sp = straight::boolean<0x%02x>(p, %s);" % (guard, key, value))
        elif f["kind"] == "double":
            scalar(ks + 8, "    %sp = straight::real<0x%02x>(p, %s);" % (guard, key, value))
        else:
            if f["list"]:
                payload = ("straight::records(out, %s, writeStraight, *t.slots[%d].nested, depth + 1)"
                           % (value, i))
            else:
                payload = ("straight::record(out, [&] { return writeStraight(*t.slots[%d].nested, %s, out, "
                           "depth + 1); })" % (i, value))
            if f["optional"]:
                alone(["    if (%s) {" % m,
                       "        straight::key<0x%02x>(out);" % key,
                       "        if (!%s) return false;" % payload,
                       "    }"])
            else:
                scalar(ks, "    p = straight::key<0x%02x>(p);" % key)  # with the run before it
                alone(["    if (!%s) return false;" % payload])
    for room, lines in runs:
        if room is None:
            out += lines
            continue
        out.append("    out.room(%d);" % (room + 8))  # a varint of two bytes or more is stored with 8
        out.append("    p = out.cursor();")
        out += lines
        out.append("    out.seek(p);")
    out += ["    return true;", "}"]
    return out


def straight_code(entries):
    """(definitions, install lines) of the straight readers and writers."""
    straight = straight_types(entries)
    chosen = [e for e in entries if straight_entry_ok(e, straight)]
    # Nested types first: a binding takes its straight code only when the types it nests have theirs.
    by_record = {e["record"]: e for e in chosen if e["record"]}
    order, placed = [], set()

    def place(e):
        if id(e) in placed:
            return
        placed.add(id(e))
        for f in e["fields"]:
            nested = by_record.get((e["side"], f["kind"]))
            if nested is not None:
                place(nested)
        order.append(e)

    for e in chosen:
        place(e)
    defs = []
    for e in chosen:
        defs.append("bool readStraight(const BoundType& t, %s& o, BoundIn& in, int depth);" % e["cpp"])
        defs.append("bool writeStraight(const BoundType& t, const %s& o, BoundOut& out, int depth);" % e["cpp"])
    for e in chosen:
        defs.append("")
        defs += straight_read(e)
        defs.append("")
        defs += straight_write(e)
    installs = []
    for e in order:
        installs.append("    %s.straighten<readStraight, writeStraight>({" % e["var"])
        for f in e["fields"]:
            installs.append("        {%d, FieldKind::%s, %s}," % (f["number"], FIELD_KIND.get(f["kind"], "Record"),
                                                               "true" if f["list"] else "false"))
        installs.append("    });")
    return defs, installs


def generate(schemas):
    """schemas: [(side, types, messages)] -> (Messages.h text, Bindings.cpp text)."""
    h = ["#pragma once",
         "// clang-format off",
         "// The message catalogue: a struct per record type and a request and an answer",
         "// struct per message of res/proto/c2s.schema and s2c.schema (pushes, in",
         "// namespace push). Written by tools/gen_proto.py; do not edit.",
         "//",
         "// Members are named as the fields (a C++ keyword takes a trailing underscore).",
         "// A plain member is always sent and reads an absent field as 0, false, \"\" or",
         "// empty; a std::optional member is a field whose absence means something to",
         "// its reader (marked \"optional\" in the schema), sent only when it holds a value.",
         "",
         "#include <cstdint>",
         "#include <optional>",
         "#include <string>",
         "#include <string_view>",
         "#include <tuple>",
         "#include <vector>",
         "",
         "namespace proto {",
         "",
         "// The Answer of a message that is never answered.",
         "struct NoAnswer {",
         "    bool operator==(const NoAnswer&) const = default;",
         "};",
         ""]
    c = []
    slots = []  # C++ type names, in slot order
    makes, fields, entries = [], [], []
    lists = {}
    for side, types, messages in schemas:
        push = side == "s2c"
        ns = "push::" if push else ""
        types = [t for t in types if t["name"] != HEADER_TYPE]
        known = {t["name"] for t in types}
        check_names(side, types, messages, known)
        qualify = {ident(t["name"]): "::proto::" + ns for t in types}
        body = []
        if push:
            body.append("namespace push {")
            body.append("")
        if types:
            body.append("// ---------------------------------------------------------------- %s records" % side)
            body.append("")
        for t in ordered_types(types, side + ".schema"):
            name = ident(t["name"])
            body += ["// " + d for d in t["doc"]]
            body += struct_lines(name, t["fields"], qualify, "")
            body.append("")
            slots.append(ns + name)
            var = "%s%s_binding" % ("push_" if push else "", t["name"])
            makes.append(('    %smakeRecord<%s%s>(Side::%s, "%s");'
                          % ("auto& %s = " % var if t["fields"] else "", ns, name, side.upper(), t["name"])))
            fields.append((var, ns + name, t["fields"], ns))
            entries.append({"var": var, "cpp": ns + name, "fields": t["fields"], "side": side,
                            "record": (side, t["name"])})
        body.append("// ---------------------------------------------------------------- %s messages" % side)
        body.append("")
        lists[side] = []
        for m in messages:
            name = ident(m["name"])
            lists[side].append(ns + name)
            body += ["// " + d for d in m["doc"]]
            body.append("struct %s {" % name)
            body.append('    static constexpr std::string_view kName = "%s";' % m["name"])
            body.append("    static constexpr int kTag = %d;" % m["tag"])
            body.append("    static constexpr bool kAnswered = %s;" % ("true" if m["response"] is not None else "false"))
            for part, struct in (("request", "Request"), ("response", "Answer")):
                spec = m[part]
                if spec is None and part == "response":
                    body.append("    using Answer = NoAnswer;")
                    continue
                if isinstance(spec, str):
                    if spec not in known:
                        raise SchemaFault("%s.schema: message '%s' names unknown type '%s'" % (side, m["name"], spec))
                    body.append("    using %s = %s;" % (struct, ident(spec)))
                    continue
                body += struct_lines(struct, spec or [], qualify, "    ")
                full = "%s%s::%s" % (ns, name, struct)
                slots.append(full)
                var = "%s%s_%s" % ("push_" if push else "", m["name"], part)
                makes.append('    %smakeMessage<%s>(Side::%s, "%s", MessagePart::%s);'
                             % ("auto& %s = " % var if spec else "", full, side.upper(), m["name"],
                                "Request" if part == "request" else "Response"))
                fields.append((var, full, spec or [], ns))
                entries.append({"var": var, "cpp": full, "fields": spec or [], "side": side, "record": None})
            body.append("};")
            body.append("")
        if push:
            body.append("}  // namespace push")
            body.append("")
        h += body
    h.append("// Every message of c2s, and every push of s2c, in schema order.")
    for alias, side in (("Messages", "c2s"), ("Pushes", "s2c")):
        h.append("using %s = std::tuple<" % alias)
        names = lists[side]
        for i, n in enumerate(names):
            h.append("    %s%s" % (n, "," if i + 1 < len(names) else ">;"))
    h.append("")
    h.append("namespace detail {")
    h.append("// Where the catalogue keeps the binding of each struct.")
    h.append("template <class T>")
    h.append("struct Slot;")
    for i, s in enumerate(slots):
        h.append("template <>")
        h.append("struct Slot<%s> {" % s)
        h.append("    static constexpr int kIndex = %d;" % i)
        h.append("};")
    h.append("inline constexpr int kSlotCount = %d;" % len(slots))
    h.append("}  // namespace detail")
    h.append("")
    h.append("}  // namespace proto")
    h.append("")

    for line in makes:
        c += wrap(line)
    for var, full, flist, ns in fields:
        if not flist:
            continue
        c.append("    %s" % var)
        for i, f in enumerate(flist):
            end = ";" if i == len(flist) - 1 else ""
            member = "&%s::%s" % (full, ident(f["name"]))
            if f["kind"] in SCALARS:
                c.append('        .field<%s>("%s")%s' % (member, f["name"], end))
            else:
                c.append('        .field<%s>("%s", binding<%s%s>())%s' % (member, f["name"], ns, ident(f["kind"]), end))
    defs, installs = straight_code(entries)
    c = (["// The bindings of every struct of Messages.h, and a straight reader and writer per struct.",
          "// Written by tools/gen_proto.py; do not edit.",
          "// clang-format off",
          "",
          '#include "engine/codec/Straight.h"',
          '#include "proto/Catalogue.h"',
          "",
          "namespace proto {",
          "",
          "namespace {",
          "",
          "using engine::detail::BoundIn;",
          "using engine::detail::BoundOut;",
          "using engine::detail::BoundType;",
          "namespace straight = engine::detail::straight;",
          ""]
         + defs +
         ["",
          "}  // namespace",
          "",
          "void Catalogue::bindAll(bool straight) {",
          "    using engine::FieldKind;",
          "    using engine::MessagePart;"]
         + c +
         ["    if (!straight) return;"]
         + installs +
         ["}", "", "}  // namespace proto", ""])
    return "\n".join(h), "\n".join(c)


def main():
    check = "--check" in sys.argv[1:]
    schemas = []
    try:
        for side, rel in SCHEMAS:
            with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
                types, messages = parse(f.read(), rel)
            schemas.append((side, types, messages))
        outputs = dict(zip((OUT_MESSAGES, OUT_BINDINGS), generate(schemas)))
    except SchemaFault as e:
        print("gen_proto: %s" % e, file=sys.stderr)
        return 2
    stale = []
    for rel, text in outputs.items():
        path = os.path.join(ROOT, rel)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        if check:
            stale.append(rel)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            print("gen_proto: wrote %s" % rel)
    if stale:
        print("gen_proto: %s differ from the schemas; run python3 tools/gen_proto.py" % ", ".join(stale),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
