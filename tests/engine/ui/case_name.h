#pragma once
// Readable names for table cases: the case's `name` with non-alphanumerics as '_'.
#include <cctype>
#include <string>

namespace pursuit {

struct CaseName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    std::string name = info.param.name;
    for (char& ch : name) {
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
  }
};

}  // namespace pursuit
