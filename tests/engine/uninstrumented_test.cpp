// platform/web/uninstrumented.txt against the chain it names: the browser build leaves the
// functions it lists uninstrumented, so a ply that may take a turn must not be in it (the page
// would fail when it waits there), and one that never does must be (else the search is slow).
// The list is written as the linker names the functions; it is rebuilt here from the source.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

std::string precti(const std::string& cesta) {
  std::ifstream f(std::string(DAMA_SOURCE_DIR) + "/" + cesta);
  std::stringstream obsah;
  obsah << f.rdbuf();
  return obsah.str();
}

int konstanta(const std::string& zdroj, const std::string& jmeno) {
  std::smatch m;
  const std::regex vzor("\\b" + jmeno + " = ([0-9]+)");
  if (!std::regex_search(zdroj, m, vzor)) return -1;
  return std::stoi(m[1]);
}

// A parameter as a demangler writes it: no name, a const after its type.
std::string jako_linker(std::string parametr) {
  parametr = std::regex_replace(parametr, std::regex("\\s+"), " ");
  parametr = std::regex_replace(parametr, std::regex("^ | $"), "");
  parametr = std::regex_replace(parametr, std::regex(" ?[A-Za-z_][A-Za-z_0-9]*$"), "");
  parametr = std::regex_replace(parametr, std::regex("^const (.*[^ &*]) ?([&*]*)$"), "$1 const$2");
  return std::regex_replace(parametr, std::regex(" ([&*])"), "$1");
}

TEST(Uninstrumented, ListsTheExpansionOfEveryPlyBelowTheLastThatTakesATurn) {
  const std::string patra = precti("engine/patro.h");
  const std::string retez = precti("engine/retez.cpp");
  const int posledni_prubeh = konstanta(patra, "POSLEDNI_PRUBEH");
  const int tah_9b = konstanta(patra, "TAH_9B");
  ASSERT_GE(posledni_prubeh, 0) << "engine/patro.h: no POSLEDNI_PRUBEH";
  ASSERT_GT(tah_9b, posledni_prubeh) << "engine/patro.h: no TAH_9B";
  std::smatch m;
  ASSERT_TRUE(std::regex_search(retez, m, std::regex("void rozvin\\(([^)]*)\\)")))
      << "engine/retez.cpp: no rozvin";
  std::string parametry;
  const std::string seznam = m[1];
  std::stringstream cast(seznam);
  for (std::string p; std::getline(cast, p, ',');)
    parametry += (parametry.empty() ? "" : ", ") + jako_linker(p);

  // The last ply is a leaf with no expansion of its own.
  std::string ocekavany;
  for (int i = posledni_prubeh + 1; i < tah_9b; ++i)
    ocekavany += "*::rozvin<" + std::to_string(i) + ">(" + parametry + ")\n";
  EXPECT_EQ(precti("platform/web/uninstrumented.txt"), ocekavany)
      << "platform/web/uninstrumented.txt must list what engine/patro.h and retez.cpp now say";
}

}  // namespace
