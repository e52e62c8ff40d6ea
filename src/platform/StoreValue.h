#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// One value of the saved game, kept with its type and shape: null, Boolean, 32-bit int,
// Number (any double, NaN and the infinities too), String, Date (milliseconds since the
// epoch), a list whose elements may be lists again, and raw bytes (the imported picture).
class StoreValue {
public:
    enum class Type : uint8_t { Null, Boolean, Int, Number, String, Date, List, Bytes };
    using List = std::vector<StoreValue>;
    using Bytes = std::vector<uint8_t>;

    // Deepest list nesting and most values in one stored value. The encoder refuses what the
    // decoder would refuse, so everything written can be read back.
    static constexpr int MAX_DEPTH = 64;
    static constexpr size_t MAX_VALUES = size_t{1} << 20;

    StoreValue() = default;  // null

    static StoreValue null() { return StoreValue(); }
    static StoreValue boolean(bool b);
    static StoreValue integer(int32_t i);
    static StoreValue number(double d);
    static StoreValue string(std::string s);
    static StoreValue date(double epochMs);
    static StoreValue list(List items = {});
    static StoreValue bytes(Bytes b);
    // A list of strings, the most common shape in the saved game.
    static StoreValue stringList(const std::vector<std::string>& items);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    // Each accessor answers only for its own type; a value of another type gives nothing.
    std::optional<bool> asBoolean() const;
    std::optional<int32_t> asInt() const;
    std::optional<double> asNumber() const;
    std::optional<double> asDate() const;
    const std::string* asString() const;
    const List* asList() const;
    const Bytes* asBytes() const;

    // Identical type and shape; numbers and dates compare bit for bit, so NaN equals NaN and
    // 0 differs from -0.
    bool operator==(const StoreValue& other) const;

private:
    struct DateMs {
        double ms;
    };
    using Payload =
        std::variant<std::monostate, bool, int32_t, double, std::string, DateMs, List, Bytes>;

    Type type_ = Type::Null;
    Payload payload_;
};

// The version of the stored form this build writes; a stored form that starts with a higher
// one was written by a newer version of the game.
inline constexpr uint8_t STORE_VALUE_VERSION = 1;

// The stored form of a value, version 1 (docs/saving.md): one version byte, then the value as
// a tag byte and its payload. Empty when the value nests deeper than MAX_DEPTH or holds more
// than MAX_VALUES values.
std::optional<std::vector<uint8_t>> encodeStoreValue(const StoreValue& value);
// The same into a buffer the caller reuses; false (and the buffer unspecified) on refusal.
bool encodeStoreValue(const StoreValue& value, std::vector<uint8_t>& out);

// Reads a stored form back. Anything malformed, truncated, of an unknown version, too deep,
// too large or with bytes left over gives nothing; the decoder never reads past the input and
// never allocates more than the input can justify.
std::optional<StoreValue> decodeStoreValue(std::span<const uint8_t> encoded);

// Whether the stored form is of a newer version than STORE_VALUE_VERSION.
inline bool isNewerStoreValue(std::span<const uint8_t> encoded) {
    return !encoded.empty() && encoded[0] > STORE_VALUE_VERSION;
}

// Whether decodeStoreValue would accept the stored form, without building the value.
bool isValidStoreValue(std::span<const uint8_t> encoded);

}  // namespace platform
