// Mailvek: the maker's mail program as the planner starts it, with the path
// of a bill of materials text as its one argument.
#include <string>
#include <vector>

#include "BillMail.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return mailvek::Run(arguments);
}
