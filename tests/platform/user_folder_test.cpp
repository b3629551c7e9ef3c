// The user's data folder from the environment the program was started with.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/os.h"

namespace {

// Puts a variable back as it was when the test ends.
class Promenna {
 public:
  Promenna(const char* jmeno, const char* hodnota) : jmeno_(jmeno) {
    // The value is copied into a string because the setenv or unsetenv below may invalidate the
    // pointer getenv gave. A variable that was unset leaves puvodni_ without a value, which
    // differs from one set to "".
    if (const char* puvodni = std::getenv(jmeno)) puvodni_ = puvodni;
    hodnota ? setenv(jmeno, hodnota, 1) : unsetenv(jmeno);
  }
  ~Promenna() { puvodni_ ? setenv(jmeno_, puvodni_->c_str(), 1) : unsetenv(jmeno_); }
  Promenna(const Promenna&) = delete;
  Promenna& operator=(const Promenna&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the test passes literals.
  const char* jmeno_;
  std::optional<std::string> puvodni_;
};

struct Prostredi {
  const char* nazev;
  const char* xdg_data_home;  // nullptr: unset
  const char* home;
  const char* slozka;  // nullptr: the password database's home folder
};

class SlozkaUzivatele : public ::testing::TestWithParam<Prostredi> {};

TEST_P(SlozkaUzivatele, FollowsTheEnvironmentVariables) {
  const Prostredi& p = GetParam();
  // Both objects live to the end of the test body, so the variables still hold when
  // user_data_folder() runs, and a failed ASSERT restores them too.
  const Promenna xdg("XDG_DATA_HOME", p.xdg_data_home), home("HOME", p.home);
  std::string cekana;
  if (p.slozka) {
    cekana = p.slozka;
  } else {
    // This home depends on the account running the test, so it is looked up here: with HOME
    // "hrac", a relative path, the result is pw_dir plus "/.local/share/dama".
    const passwd* zaznam = getpwuid(getuid());
    ASSERT_NE(nullptr, zaznam);
    cekana = std::string(zaznam->pw_dir) + "/.local/share/dama";
  }
  EXPECT_EQ(cekana, user_data_folder().string());
}

// nazev becomes the end of the test's name, so each must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Promenne, SlozkaUzivatele,
                         ::testing::Values(
                             Prostredi{"xdg", "/data", "/home/hrac", "/data/dama"},
                             Prostredi{"bez_xdg", nullptr, "/home/hrac", "/home/hrac/.local/share/dama"},
                             Prostredi{"prazdna_xdg", "", "/home/hrac", "/home/hrac/.local/share/dama"},
                             Prostredi{"relativni_xdg", "data", "/home/hrac", "/home/hrac/.local/share/dama"},
                             Prostredi{"bez_home", nullptr, nullptr, nullptr},
                             Prostredi{"relativni_home", nullptr, "hrac", nullptr}),
                         [](const auto& i) { return std::string(i.param.nazev); });

}  // namespace
