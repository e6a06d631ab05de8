#pragma once
// The page document of the result window.

namespace talo {

class ReportView {
 public:
};

}  // namespace talo
