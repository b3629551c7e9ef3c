// Graphics start-up, the palette and picture files, the box routine and the beeps.
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/system.h"
#include "platform/timer.h"
#include "tests/display/obrazovka.h"

namespace {

void zapis_soubor(const std::string& nazev, const std::vector<unsigned char>& bajty) {
  std::ofstream f(nazev, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bajty.data()), static_cast<std::streamsize>(bajty.size()));
}

// A record as the picture file holds it: the size bytes, then an image block of `delka`
// bytes beginning with the two words.
std::vector<unsigned char> zaznam(int w, int h, int slovo_w, int slovo_h, size_t delka) {
  std::vector<unsigned char> z = {static_cast<unsigned char>(w), static_cast<unsigned char>(h),
                                  static_cast<unsigned char>(slovo_w & 0xFF),
                                  static_cast<unsigned char>(slovo_w >> 8),
                                  static_cast<unsigned char>(slovo_h & 0xFF),
                                  static_cast<unsigned char>(slovo_h >> 8)};
  for (size_t i = 4; i < delka; ++i) z.push_back(static_cast<unsigned char>(i * 7 + 3));
  return z;
}

// Runs a routine that must end the program; gives its exit status, what it printed and what
// it said on standard error.
struct Konec {
  int status;
  std::string vystup, chyby;
};

Konec konci(const std::function<void()>& f) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int status = -1;
  try {
    f();
  } catch (const headless::Exit& e) {
    status = e.status;
  }
  std::string vystup = testing::internal::GetCapturedStdout();
  return {status, vystup, testing::internal::GetCapturedStderr()};
}

}  // namespace

using Grutiny = Obrazovka;

TEST_F(Grutiny, TlacitkoDrawsTheRaisedEdgesPixelForPixel) {
  tlacitko(0, 0, 10, 6, 2, 7, 8);
  const char* ocekavano[] = {
      "777777777780", "777777777880", "772222222880", "772222222880",
      "772222222880", "788888888880", "888888888880", "000000000000",
  };
  for (int y = 0; y < 8; ++y) {
    std::string radek;
    for (int x = 0; x < 12; ++x) radek += static_cast<char>('0' + headless::pixel(x, y));
    EXPECT_EQ(radek, ocekavano[y]) << "row " << y;
  }
}

TEST_F(Grutiny, TlacitkoLeavesTheDarkEdgeAsDrawingColourAndTheFaceAsFill) {
  tlacitko(100, 100, 150, 120, 10, 8, 7);
  line(200, 200, 210, 200);
  bar(300, 300, 301, 301);
  EXPECT_EQ(headless::pixel(205, 200), 7);
  EXPECT_EQ(headless::pixel(300, 300), 10);
}

TEST_F(Grutiny, BeepsSoundTheirToneAndBlockForItsLength) {
  struct Pripad {
    void (*zvuk)();
    unsigned hz;
    uint64_t ms;
  };
  for (Pripad p : {Pripad{beep, 5000, 50}, Pripad{beep_2, 500, 10}}) {
    headless::clear_tones();
    uint64_t pred = headless::now_ms();
    p.zvuk();
    ASSERT_EQ(headless::tones().size(), 1u);
    EXPECT_EQ(headless::tones()[0].hz, p.hz);
    EXPECT_EQ(headless::tones()[0].length_ms, p.ms);
    EXPECT_EQ(headless::now_ms() - pred, p.ms);
  }
}

TEST_F(Grutiny, ObrazReturnsTheImageBlockOfTheRecordAtTheOffset) {
  std::vector<unsigned char> soubor(100, 0xEE);
  auto z = zaznam(3, 2, 2, 1, 14);  // 6 + 4 * 1 * 2 bytes of block
  std::copy(z.begin(), z.end(), soubor.begin() + 40);
  zapis_soubor("obr.obr", soubor);

  unsigned char* obr = obraz("obr.obr", 40);
  ASSERT_NE(obr, nullptr);
  EXPECT_EQ(std::vector<unsigned char>(obr, obr + 14), std::vector<unsigned char>(z.begin() + 2, z.end()));
  std::free(obr);
}

// The Parts' message on standard output, a failure's status, and one line on standard error
// naming the file and what is wrong with it.
TEST_F(Grutiny, ObrazRefusesAMissingCutOrInconsistentRecordWithThePictureFileMessage) {
  struct Pripad {
    const char* co;
    std::vector<unsigned char> soubor;
    long x;
    const char* pricina;
  };
  auto cely = zaznam(50, 50, 49, 49, 1406);
  auto useknuty = zaznam(50, 50, 49, 49, 1405);
  const Pripad pripady[] = {
      {"no size bytes past the end", cely, 5000, "dama: obr.obr is damaged: the picture at byte 5000 has no size\n"},
      {"one size byte only", {50}, 0, "dama: obr.obr is damaged: the picture at byte 0 has no size\n"},
      {"block cut short", useknuty, 0, "dama: obr.obr is damaged: the picture at byte 0 is cut short\n"},
      {"width word disagrees", zaznam(50, 50, 59, 49, 1406), 0,
       "dama: obr.obr is damaged: the picture at byte 0 does not match its size\n"},
      {"height word disagrees", zaznam(50, 50, 49, 48, 1406), 0,
       "dama: obr.obr is damaged: the picture at byte 0 does not match its size\n"},
      {"zero width", zaznam(0, 50, 0xFFFF, 49, 1406), 0, "dama: obr.obr is damaged: the picture at byte 0 has no size\n"},
  };
  zapis_soubor("obr.obr", cely);
  std::free(obraz("obr.obr", 0));  // the whole record is taken
  for (const Pripad& p : pripady) {
    zapis_soubor("obr.obr", p.soubor);
    const Konec k = konci([&] { obraz("obr.obr", p.x); });
    EXPECT_EQ(k.status, 1) << p.co;
    EXPECT_EQ(k.vystup, "Chyba pri nacteni dat ze souboru TARVIK.OBR") << p.co;
    EXPECT_EQ(k.chyby, p.pricina) << p.co;
  }
  const Konec k = konci([] { obraz("chybi.obr", 0); });
  EXPECT_EQ(k.status, 1);
  EXPECT_EQ(k.vystup, "Chyba pri nacteni dat ze souboru TARVIK.OBR");
  EXPECT_EQ(k.chyby, "dama: chybi.obr does not exist\n");
}

TEST_F(Grutiny, ObrPxmLoadsTheFivePicturesOfTheBuiltFile) {
  std::ifstream f(resource_path("tarvik.obr"), std::ios::binary);
  std::vector<unsigned char> soubor((std::istreambuf_iterator<char>(f)), {});
  ASSERT_EQ(soubor.size(), 7096u);

  obr_pxm();
  const long offsety[] = {0, 1408, 2816, 4224, 5688};
  unsigned char* obrazky[] = {white_k, white_d, black_k, black_d, rub};
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(obrazky[i], nullptr);
    EXPECT_EQ(soubor[offsety[i]], 50);
    EXPECT_EQ(soubor[offsety[i] + 1], 50);
    EXPECT_EQ(blok_obrazku(obrazky[i]),
              std::vector<unsigned char>(soubor.begin() + offsety[i] + 2,
                                         soubor.begin() + offsety[i] + 1408))
        << "picture " << i;
  }

  // For a person to look at: the five pictures on a light square's colour.
  setfillstyle(gfx::kSolidFill, 11);
  bar(0, 0, 339, 69);
  for (int i = 0; i < 5; ++i) putimage(10 + 65 * i, 10, obrazky[i], gfx::kCopyPut);
  EXPECT_TRUE(headless::save_png(snimek("obrazky.png")));
}

TEST_F(Grutiny, ThePicturesAreRoundPiecesOnTheDarkSquare) {
  obr_pxm();
  for (unsigned char* obr : {white_k, white_d, black_k, black_d}) {
    putimage(0, 0, obr, gfx::kCopyPut);
    // The corners are the square, the middle is the piece.
    for (auto [x, y] : {std::pair{0, 0}, {49, 0}, {0, 49}, {49, 49}}) EXPECT_EQ(headless::pixel(x, y), 6);
    EXPECT_NE(headless::pixel(25, 25), 6);
  }
  putimage(0, 0, white_k, gfx::kCopyPut);
  EXPECT_EQ(headless::pixel(25, 25), 15);
  putimage(0, 0, black_k, gfx::kCopyPut);
  EXPECT_EQ(headless::pixel(25, 25), 0);
  putimage(0, 0, white_d, gfx::kCopyPut);
  EXPECT_GT(pocet(0, 0, 49, 49, 14), 50) << "the king's crown";
}

TEST_F(Grutiny, UvolniMemFreesThePictures) {
  obr_pxm();
  uvolni_mem();
  for (unsigned char* obr : {white_k, white_d, black_k, black_d, rub}) EXPECT_EQ(obr, nullptr);
}

class Paleta : public Grutiny {
 protected:
  std::vector<int> palety() {
    std::vector<int> p;
    for (int i = 0; i < 16; ++i) p.push_back(getpalette_entry(i));
    return p;
  }
};

TEST_F(Paleta, AShortFileChangesOnlyItsEntriesAndALongOneIsReadForSixteen) {
  std::vector<unsigned char> dlouhy;
  for (int i = 0; i < 20; ++i) dlouhy.push_back(static_cast<unsigned char>(40 + i));
  struct Pripad {
    std::vector<unsigned char> bajty;
    int zmenenych;
  };
  for (const Pripad& p : {Pripad{{9, 10, 11}, 3}, Pripad{dlouhy, 16}}) {
    auto pred = palety();
    zapis_soubor("setpal.cfg", p.bajty);
    paleta();
    auto po = palety();
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(po[i], i < p.zmenenych ? p.bajty[i] : pred[i]) << "entry " << i;
    }
  }
}

TEST_F(Paleta, WithoutAFileNothingChanges) {
  auto pred = palety();
  paleta();
  EXPECT_EQ(palety(), pred);
}

TEST_F(Paleta, OpengraphOpensTheScreenAndAppliesThePaletteFile) {
  closegraph();
  zapis_soubor("setpal.cfg", {63, 62});
  opengraph();
  EXPECT_EQ(getpalette_entry(0), 63);
  EXPECT_EQ(getpalette_entry(1), 62);
}

TEST_F(Grutiny, OpengraphWithoutAScreenGivesTheDriverMessageAndStatusOne) {
  closegraph();
  headless::fail_graphics(true);
  const Konec k = konci([] { opengraph(); });
  EXPECT_EQ(k.status, 1);
  EXPECT_EQ(k.vystup, "Chyba: nedostupny soubor egavga.bgi\nzmackni cokoliv:\n");
}
