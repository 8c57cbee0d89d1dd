/*
 * Builds type name strings, with GenericName nesting each argument's qualified form.
 */
#include "progress/nrbf/type_names.h"

#include <fmt/format.h>

namespace pursuit::nrbf {

std::string TypeName::Qualified() const {
  return fmt::format("{}, {}", name, library.empty() ? kCoreLibrary : std::string_view(library));
}

TypeName CoreType(std::string_view name) { return TypeName{std::string(name), {}}; }

std::string GenericName(std::string_view generic, std::initializer_list<TypeName> args) {
  std::string out = fmt::format("{}`{}[", generic, args.size());
  bool first = true;
  for (const auto& arg : args) {
    if (!first) out += ',';
    first = false;
    // Each argument gets its own brackets because its qualified name contains commas, which would
    // otherwise look like the commas between arguments.
    out += '[';
    out += arg.Qualified();
    out += ']';
  }
  out += ']';
  return out;
}

}  // namespace pursuit::nrbf
