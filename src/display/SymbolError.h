#pragma once
#include <stdexcept>
#include <string>

namespace display {

// A fault in a symbol file or in a reference between symbols: names the file and the field
// (such as "children[2].keys[0].alpha") so the art can be mended where it is wrong.
class SymbolError : public std::runtime_error {
public:
    SymbolError(std::string file, std::string field, const std::string& message)
        : std::runtime_error(file + ": " + (field.empty() ? std::string("(file)") : field) + ": " +
                             message),
          file_(std::move(file)),
          field_(std::move(field)) {}

    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }

private:
    std::string file_;
    std::string field_;
};

}  // namespace display
