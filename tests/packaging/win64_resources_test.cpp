// SPDX-License-Identifier: GPL-3.0-or-later
// Windows only: the built program, read back through the system's own
// resource functions. Its version information says 1.00.0001 in Italian and
// its icon group holds the program icon's three 32 x 32 images, each with the
// icon file's bits.
//
//   win64_resources_test <contabrio.exe> <icon.ico> <version>

#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

std::wstring exe, ico, version;

// The resource types by number, as the wide-character functions take them.
const LPCWSTR kIconType = MAKEINTRESOURCEW(3);        // RT_ICON
const LPCWSTR kIconGroupType = MAKEINTRESOURCEW(14);  // RT_GROUP_ICON

std::wstring Widen(const char* text) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring out(n > 0 ? n - 1 : 0, L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), n);
  return out;
}

std::string Narrow(const std::wstring& text) {
  return std::string(text.begin(), text.end());  // the values are ASCII
}

class VersionInformation : public ::testing::Test {
 protected:
  void SetUp() override {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version information in " << Narrow(exe);
    data.resize(size);
    ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, data.data()));
  }
  std::wstring String(const wchar_t* block, const wchar_t* name) {
    std::wstring path = std::wstring(L"\\StringFileInfo\\") + block + L"\\" + name;
    wchar_t* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) ||
        !value)
      return L"<missing>";
    return std::wstring(value, length > 0 ? length - 1 : 0);
  }
  std::vector<unsigned char> data;
};

TEST_F(VersionInformation, FixedVersionIsOneZeroZeroOneForAnApplication) {
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);  // 1.0
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);  // .0.1
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_F(VersionInformation, TheOneTranslationIsItalianUnicodeAndItsStringsNameTheProgram) {
  struct Translation { WORD language, codePage; };
  Translation* translations = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translations), &length));
  ASSERT_EQ(length, sizeof(Translation));
  EXPECT_EQ(translations[0].language, 0x0410);  // Italian (Italy)
  EXPECT_EQ(translations[0].codePage, 1200);    // Unicode

  // What Explorer's Details tab shows.
  EXPECT_EQ(String(L"041004B0", L"FileVersion"), version);
  EXPECT_EQ(String(L"041004B0", L"ProductVersion"), version);
  EXPECT_EQ(String(L"041004B0", L"ProductName"), L"Contabrio");
  EXPECT_EQ(String(L"041004B0", L"OriginalFilename"), L"contabrio.exe");
  EXPECT_NE(String(L"041004B0", L"FileDescription"), L"<missing>");
  EXPECT_NE(String(L"041004B0", L"LegalCopyright"), L"<missing>");
}

// Keeps the first resource name met, a number as "#<number>".
BOOL CALLBACK FirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR out) {
  *reinterpret_cast<std::wstring*>(out) =
      IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name))
                           : std::wstring(name);
  return FALSE;
}

// Keeps every language a resource is given in.
BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR out) {
  reinterpret_cast<std::vector<WORD>*>(out)->push_back(language);
  return TRUE;
}

TEST(ResourceLanguage, TheVersionAndTheIconsAreItalianOnly) {
  HMODULE module = LoadLibraryExW(exe.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr) << "cannot open " << Narrow(exe);
  const std::pair<LPCWSTR, LPCWSTR> resources[] = {
      {MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(1)},  // RT_VERSION 1
      {kIconGroupType, L"IDI_ICON1"},
  };
  for (const auto& [type, name] : resources) {
    std::vector<WORD> languages;
    EnumResourceLanguagesW(module, type, name, AddLanguage, reinterpret_cast<LONG_PTR>(&languages));
    EXPECT_EQ(languages, std::vector<WORD>{0x0410});  // Italian (Italy)
  }
  FreeLibrary(module);
}

#pragma pack(push, 2)
struct GroupEntry {  // GRPICONDIRENTRY
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

TEST(ProgramIcon, TheIconGroupHoldsTheIconFilesThreeImagesBitForBit) {
  HMODULE module = LoadLibraryExW(exe.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr) << "cannot open " << Narrow(exe);
  auto resource = [module](LPCWSTR name, LPCWSTR type) -> std::vector<unsigned char> {
    HRSRC found = FindResourceW(module, name, type);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module, found);
    const auto* bytes = static_cast<const unsigned char*>(LockResource(loaded));
    return {bytes, bytes + SizeofResource(module, found)};
  };
  // The first icon group is the one Explorer and the shortcuts show.
  std::wstring first;
  EnumResourceNamesW(module, kIconGroupType, FirstName, reinterpret_cast<LONG_PTR>(&first));
  ASSERT_FALSE(first.empty()) << "no icon group";
  const std::vector<unsigned char> group = resource(first.c_str(), kIconGroupType);
  ASSERT_GE(group.size(), 6u);
  WORD count = 0;
  std::memcpy(&count, group.data() + 4, sizeof count);
  ASSERT_EQ(count, 3);
  ASSERT_EQ(group.size(), 6 + 3 * sizeof(GroupEntry));

  std::ifstream file(std::filesystem::path(ico), std::ios::binary);
  ASSERT_TRUE(file) << "cannot read " << Narrow(ico);
  const std::vector<unsigned char> icon{std::istreambuf_iterator<char>(file), {}};
  ASSERT_GE(icon.size(), 6u + 3 * 16u);

  struct { BYTE colours; WORD bitCount; } const expected[] = {{16, 4}, {8, 4}, {2, 1}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    GroupEntry entry;
    std::memcpy(&entry, group.data() + 6 + i * sizeof(GroupEntry), sizeof entry);
    EXPECT_EQ(entry.width, 32);
    EXPECT_EQ(entry.height, 32);
    EXPECT_EQ(entry.colours, expected[i].colours);
    EXPECT_EQ(entry.bitCount, expected[i].bitCount);

    DWORD bytes = 0, offset = 0;  // ICONDIRENTRY: size at 8, offset at 12
    std::memcpy(&bytes, icon.data() + 6 + i * 16 + 8, 4);
    std::memcpy(&offset, icon.data() + 6 + i * 16 + 12, 4);
    ASSERT_LE(offset + bytes, icon.size());
    const std::vector<unsigned char> image = resource(MAKEINTRESOURCEW(entry.id), kIconType);
    EXPECT_EQ(entry.bytes, bytes);
    EXPECT_TRUE(image == std::vector<unsigned char>(icon.begin() + offset,
                                                    icon.begin() + offset + bytes))
        << "image " << i << " differs from the icon file's";
  }
  FreeLibrary(module);
}

}  // namespace

int main(int argc, char* argv[]) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 4) {
    fprintf(stderr, "usage: %s <contabrio.exe> <icon.ico> <version>\n", argv[0]);
    return 2;
  }
  exe = Widen(argv[1]);
  ico = Widen(argv[2]);
  version = Widen(argv[3]);
  return RUN_ALL_TESTS();
}
