#pragma once
// A content fault: every problem found in a file (or in all content, for validation), one line
// each, shaped "file: object/path: Type.field: what is wrong".
#include <stdexcept>
#include <string>
#include <vector>

namespace eng {

class ContentError : public std::runtime_error {
  public:
    explicit ContentError(std::vector<std::string> problems);
    explicit ContentError(const std::string& problem) : ContentError(std::vector{problem}) {}
    const std::vector<std::string>& problems() const { return problems_; }

  private:
    std::vector<std::string> problems_;
};

// Joins the non-empty parts with ": ".
std::string contentProblem(const std::string& file, const std::string& objectPath,
                           const std::string& detail);

}  // namespace eng
