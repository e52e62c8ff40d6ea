/*
 * Converts typed values to a compact byte form and back. Encoder walks a value depth first,
 * writing a tag and payload for each one; Decoder reads that layout through get, which builds the
 * value, or skip, which just checks it. The three walks share the tags, the depth limit and the
 * value count, so a change to the format or a limit has to reach all of them. The factories set
 * type_ and payload_ together, and the accessors and operator== rely on the two agreeing.
 */
#include "platform/StoreValue.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform {

namespace {

constexpr uint8_t FORMAT_VERSION = STORE_VALUE_VERSION;

// Tags of the stored form; never renumber, saved games hold them.
enum Tag : uint8_t {
    TAG_NULL = 0,
    TAG_FALSE = 1,
    TAG_TRUE = 2,
    TAG_INT = 3,
    TAG_NUMBER = 4,
    TAG_STRING = 5,
    TAG_DATE = 6,
    TAG_LIST = 7,
    TAG_BYTES = 8,
};

// Seven bits per byte, low bits first, with the top bit set while more follow. 300 becomes AC 02:
// its low seven bits, 2C, with the top bit added, then 300 >> 7 = 2.
void putVarint(std::vector<uint8_t>& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<uint8_t>(v));
}

// Lowest byte first, whatever the host's own byte order. The double 1.0 has the bits
// 3FF0000000000000 and is written as six zero bytes, then F0 and 3F.
void putFixed64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

struct Encoder {
    std::vector<uint8_t>& out;
    // Runs across the whole tree and counts lists as well as their elements, so the longest flat
    // list has 1048575 elements.
    size_t count = 0;

    // Appends one value, calling itself for the elements of a list. On false, out still holds what
    // was written so far, and the caller must discard it.
    bool put(const StoreValue& v, int depth) {
        if (++count > StoreValue::MAX_VALUES) return false;
        switch (v.type()) {
            case StoreValue::Type::Null:
                out.push_back(TAG_NULL);
                return true;
            case StoreValue::Type::Boolean:
                out.push_back(*v.asBoolean() ? TAG_TRUE : TAG_FALSE);
                return true;
            case StoreValue::Type::Int: {
                out.push_back(TAG_INT);
                // Unsigned, so that the shifts work on the plain bit pattern: -2 is FFFFFFFE and
                // is written FE FF FF FF.
                const auto u = static_cast<uint32_t>(*v.asInt());
                for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
                return true;
            }
            case StoreValue::Type::Number:
                out.push_back(TAG_NUMBER);
                putFixed64(out, std::bit_cast<uint64_t>(*v.asNumber()));
                return true;
            case StoreValue::Type::Date:
                out.push_back(TAG_DATE);
                putFixed64(out, std::bit_cast<uint64_t>(*v.asDate()));
                return true;
            case StoreValue::Type::String: {
                const std::string& s = *v.asString();
                out.push_back(TAG_STRING);
                putVarint(out, s.size());
                out.insert(out.end(), s.begin(), s.end());
                return true;
            }
            case StoreValue::Type::Bytes: {
                const auto& b = *v.asBytes();
                out.push_back(TAG_BYTES);
                putVarint(out, b.size());
                out.insert(out.end(), b.begin(), b.end());
                return true;
            }
            case StoreValue::Type::List: {
                // The outermost value has depth 0, so lists may stand at depths 0 to 63, which
                // makes 64 nested lists. The innermost may still hold values that are not lists,
                // at depth 64.
                if (depth >= StoreValue::MAX_DEPTH) return false;
                const auto& items = *v.asList();
                out.push_back(TAG_LIST);
                putVarint(out, items.size());
                for (const auto& item : items)
                    if (!put(item, depth + 1)) return false;
                return true;
            }
        }
        return false;
    }
};

struct Decoder {
    std::span<const uint8_t> in;
    // Stays within in.size(), because each step forward follows a check of what is left; left()
    // relies on this not to wrap.
    size_t pos = 0;
    size_t count = 0;

    size_t left() const { return in.size() - pos; }

    bool varint(uint64_t& v) {
        v = 0;
        // The shifts run from 0 to 63, so ten bytes at most are read, and a tenth that announces
        // another is refused. AC 02 gives 2C + (2 << 7) = 44 + 256 = 300.
        for (int shift = 0; shift < 64; shift += 7) {
            if (pos >= in.size()) return false;
            const uint8_t b = in[pos++];
            v |= uint64_t{b & 0x7Fu} << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }

    bool fixed64(uint64_t& v) {
        if (left() < 8) return false;
        v = 0;
        for (int i = 0; i < 8; ++i) v |= uint64_t{in[pos + i]} << (8 * i);
        pos += 8;
        return true;
    }

    // A length that the rest of the input can hold; anything longer is a lie.
    bool length(size_t& n) {
        uint64_t v;
        // Compared in 64 bits before the cast, so a huge length cannot turn into a small one where
        // size_t is narrower.
        if (!varint(v) || v > left()) return false;
        n = static_cast<size_t>(v);
        return true;
    }

    // Walks a value the way get does, building nothing.
    bool skip(int depth) {
        // Counts the value before reading its tag, as get does, so both give up at the same point.
        if (++count > StoreValue::MAX_VALUES || pos >= in.size()) return false;
        const uint8_t tag = in[pos++];
        switch (tag) {
            case TAG_NULL:
            case TAG_FALSE:
            case TAG_TRUE:
                return true;
            case TAG_INT:
                if (left() < 4) return false;
                pos += 4;
                return true;
            case TAG_NUMBER:
            case TAG_DATE:
                if (left() < 8) return false;
                pos += 8;
                return true;
            case TAG_STRING:
            case TAG_BYTES: {
                size_t n;
                if (!length(n)) return false;
                pos += n;
                return true;
            }
            case TAG_LIST: {
                if (depth >= StoreValue::MAX_DEPTH) return false;
                size_t n;
                if (!length(n)) return false;
                for (size_t i = 0; i < n; ++i)
                    if (!skip(depth + 1)) return false;
                return true;
            }
            default:
                return false;
        }
    }

    std::optional<StoreValue> get(int depth) {
        if (++count > StoreValue::MAX_VALUES || pos >= in.size()) return std::nullopt;
        const uint8_t tag = in[pos++];
        switch (tag) {
            case TAG_NULL:
                return StoreValue::null();
            case TAG_FALSE:
                return StoreValue::boolean(false);
            case TAG_TRUE:
                return StoreValue::boolean(true);
            case TAG_INT: {
                if (left() < 4) return std::nullopt;
                uint32_t u = 0;
                for (int i = 0; i < 4; ++i) u |= uint32_t{in[pos + i]} << (8 * i);
                pos += 4;
                return StoreValue::integer(static_cast<int32_t>(u));
            }
            case TAG_NUMBER:
            case TAG_DATE: {
                uint64_t bits;
                if (!fixed64(bits)) return std::nullopt;
                const double d = std::bit_cast<double>(bits);
                return tag == TAG_NUMBER ? StoreValue::number(d) : StoreValue::date(d);
            }
            case TAG_STRING:
            case TAG_BYTES: {
                size_t n;
                if (!length(n)) return std::nullopt;
                // length has made sure that n bytes remain, so p to p + n lies inside the input.
                // The bytes are copied as they are, zero bytes included.
                const auto* p = in.data() + pos;
                pos += n;
                if (tag == TAG_STRING)
                    return StoreValue::string(std::string(reinterpret_cast<const char*>(p), n));
                return StoreValue::bytes(StoreValue::Bytes(p, p + n));
            }
            case TAG_LIST: {
                if (depth >= StoreValue::MAX_DEPTH) return std::nullopt;
                size_t n;
                // Every element takes at least one byte, so the count is bounded by the input.
                if (!length(n)) return std::nullopt;
                StoreValue::List items;
                // Nested lists may each claim the whole rest of the input; room is only made
                // for what is actually read.
                items.reserve(std::min<size_t>(n, 256));
                for (size_t i = 0; i < n; ++i) {
                    auto item = get(depth + 1);
                    // One unreadable element discards the whole list, and with it the lists around
                    // it.
                    if (!item) return std::nullopt;
                    items.push_back(std::move(*item));
                }
                return StoreValue::list(std::move(items));
            }
            default:
                return std::nullopt;
        }
    }
};

}  // namespace

StoreValue StoreValue::boolean(bool b) {
    StoreValue v;
    v.type_ = Type::Boolean;
    v.payload_ = b;
    return v;
}

StoreValue StoreValue::integer(int32_t i) {
    StoreValue v;
    v.type_ = Type::Int;
    v.payload_ = i;
    return v;
}

StoreValue StoreValue::number(double d) {
    StoreValue v;
    v.type_ = Type::Number;
    v.payload_ = d;
    return v;
}

StoreValue StoreValue::string(std::string s) {
    StoreValue v;
    v.type_ = Type::String;
    v.payload_ = std::move(s);
    return v;
}

StoreValue StoreValue::date(double epochMs) {
    StoreValue v;
    v.type_ = Type::Date;
    // The wrapper gives dates a variant alternative of their own, apart from the plain double of
    // Number.
    v.payload_ = DateMs{epochMs};
    return v;
}

StoreValue StoreValue::list(List items) {
    StoreValue v;
    v.type_ = Type::List;
    v.payload_ = std::move(items);
    return v;
}

StoreValue StoreValue::bytes(Bytes b) {
    StoreValue v;
    v.type_ = Type::Bytes;
    v.payload_ = std::move(b);
    return v;
}

StoreValue StoreValue::stringList(const std::vector<std::string>& items) {
    List l;
    l.reserve(items.size());
    for (const auto& s : items) l.push_back(string(s));
    return list(std::move(l));
}

std::optional<bool> StoreValue::asBoolean() const {
    if (type_ != Type::Boolean) return std::nullopt;
    return std::get<bool>(payload_);
}

std::optional<int32_t> StoreValue::asInt() const {
    if (type_ != Type::Int) return std::nullopt;
    return std::get<int32_t>(payload_);
}

std::optional<double> StoreValue::asNumber() const {
    if (type_ != Type::Number) return std::nullopt;
    return std::get<double>(payload_);
}

std::optional<double> StoreValue::asDate() const {
    if (type_ != Type::Date) return std::nullopt;
    return std::get<DateMs>(payload_).ms;
}

// get_if does the type check, since String values alone hold this alternative. The pointer leads
// into this value, so it must not be used after the value is changed or destroyed; asList and
// asBytes work the same way.
const std::string* StoreValue::asString() const {
    return std::get_if<std::string>(&payload_);
}

const StoreValue::List* StoreValue::asList() const {
    return std::get_if<List>(&payload_);
}

const StoreValue::Bytes* StoreValue::asBytes() const {
    return std::get_if<Bytes>(&payload_);
}

bool StoreValue::operator==(const StoreValue& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::Null:
            return true;
        case Type::Boolean:
            return *asBoolean() == *other.asBoolean();
        case Type::Int:
            return *asInt() == *other.asInt();
        case Type::Number:
            // A plain == would call NaN unequal to itself and 0 equal to -0. Two NaNs with
            // different bits still count as different.
            return std::bit_cast<uint64_t>(*asNumber()) ==
                   std::bit_cast<uint64_t>(*other.asNumber());
        case Type::Date:
            return std::bit_cast<uint64_t>(*asDate()) == std::bit_cast<uint64_t>(*other.asDate());
        case Type::String:
            return *asString() == *other.asString();
        case Type::List:
            // Compares the sizes, then the elements in order, coming back to this operator for
            // each pair.
            return *asList() == *other.asList();
        case Type::Bytes:
            return *asBytes() == *other.asBytes();
    }
    return false;
}

bool encodeStoreValue(const StoreValue& value, std::vector<uint8_t>& out) {
    // Clearing keeps the capacity, so a reused buffer seldom has to grow. A list of true and 5
    // comes out as 01 07 02 02 03 05 00 00 00: version, list tag, count, true tag, int tag and the
    // four bytes of 5.
    out.clear();
    out.push_back(FORMAT_VERSION);
    Encoder e{out};
    return e.put(value, 0);
}

std::optional<std::vector<uint8_t>> encodeStoreValue(const StoreValue& value) {
    std::vector<uint8_t> out;
    if (!encodeStoreValue(value, out)) return std::nullopt;
    return out;
}

std::optional<StoreValue> decodeStoreValue(std::span<const uint8_t> encoded) {
    if (encoded.empty() || encoded[0] != FORMAT_VERSION) return std::nullopt;
    // Reading starts at 1, just past the version byte.
    Decoder d{encoded, 1};
    auto v = d.get(0);
    // Leftover bytes mean refusal: 01 02 02 reads as true but stops at position 2 of 3, so it
    // gives nothing.
    if (!v || d.pos != encoded.size()) return std::nullopt;
    return v;
}

bool isValidStoreValue(std::span<const uint8_t> encoded) {
    if (encoded.empty() || encoded[0] != FORMAT_VERSION) return false;
    Decoder d{encoded, 1};
    // Has to keep the same end test as decodeStoreValue, or the two would disagree on input with
    // leftover bytes.
    return d.skip(0) && d.pos == encoded.size();
}

}  // namespace platform
