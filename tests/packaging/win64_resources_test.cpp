// SPDX-License-Identifier: GPL-3.0-or-later
// Windows only: the built program, read back through the system's own
// resource functions. Its version information says 1.00.0001 in Italian; its
// icon group holds the design's three 32 x 32 images and the larger ones,
// each with the icon file's bits; its manifest makes an activation context
// with the settings the program asks for.
//
//   win64_resources_test <contabrio.exe> <windows icon.ico> <design icon.ico> <version>

#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <objbase.h>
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

std::wstring exe, ico, designIco, version;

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
  struct Translation {
    WORD language, codePage;
  };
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

std::vector<unsigned char> ReadFile(const std::wstring& path) {
  std::ifstream file(std::filesystem::path(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The program file's icon group: the design's three 32 x 32 images, then the
// same drawing in 32-bit colour at every size Windows asks for, each image
// bit for bit that of the icon file (the design's three also those of
// the design's own icon file), the largest a PNG.
TEST(ProgramIcon, TheIconGroupHoldsTheDesignsThreeImagesAndEveryLargerSize) {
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

  struct Expected {
    int size;
    BYTE colours;
    WORD bitCount;
    bool png;
  };
  const Expected expected[] = {
      {32, 16, 4, false}, {32, 8, 4, false},  {32, 2, 1, false},  // the design's
      {16, 0, 32, false}, {24, 0, 32, false}, {32, 0, 32, false},
      {48, 0, 32, false}, {256, 0, 32, true},
  };
  const WORD n = std::size(expected);
  WORD count = 0;
  std::memcpy(&count, group.data() + 4, sizeof count);
  ASSERT_EQ(count, n);
  ASSERT_EQ(group.size(), 6 + n * sizeof(GroupEntry));

  const std::vector<unsigned char> icon = ReadFile(ico);
  const std::vector<unsigned char> design = ReadFile(designIco);
  ASSERT_GE(icon.size(), 6u + n * 16u) << "cannot read " << Narrow(ico);
  ASSERT_GE(design.size(), 6u + 3 * 16u) << "cannot read " << Narrow(designIco);
  auto image = [](const std::vector<unsigned char>& file, int i) {
    DWORD bytes = 0, offset = 0;  // ICONDIRENTRY: size at 8, offset at 12
    std::memcpy(&bytes, file.data() + 6 + i * 16 + 8, 4);
    std::memcpy(&offset, file.data() + 6 + i * 16 + 12, 4);
    if (offset + bytes > file.size()) return std::vector<unsigned char>{};
    return std::vector<unsigned char>(file.begin() + offset, file.begin() + offset + bytes);
  };

  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    GroupEntry entry;
    std::memcpy(&entry, group.data() + 6 + i * sizeof(GroupEntry), sizeof entry);
    EXPECT_EQ(entry.width, expected[i].size % 256);  // 0 is 256
    EXPECT_EQ(entry.height, expected[i].size % 256);
    EXPECT_EQ(entry.colours, expected[i].colours);
    EXPECT_EQ(entry.bitCount, expected[i].bitCount);

    const std::vector<unsigned char> bits = resource(MAKEINTRESOURCEW(entry.id), kIconType);
    ASSERT_GE(bits.size(), 40u);
    EXPECT_EQ(entry.bytes, bits.size());
    EXPECT_TRUE(bits == image(icon, i)) << "image " << i << " differs from the icon file's";
    if (i < 3) {
      EXPECT_TRUE(bits == image(design, i)) << "image " << i << " differs from the design's";
    }
    if (expected[i].png) {
      const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
      EXPECT_EQ(std::memcmp(bits.data(), signature, sizeof signature), 0) << "not a PNG";
    } else {
      LONG width = 0, height = 0;  // BITMAPINFOHEADER: the height counts the mask too
      WORD bitCount = 0;
      std::memcpy(&width, bits.data() + 4, 4);
      std::memcpy(&height, bits.data() + 8, 4);
      std::memcpy(&bitCount, bits.data() + 14, 2);
      EXPECT_EQ(width, expected[i].size);
      EXPECT_EQ(height, 2 * expected[i].size);
      EXPECT_EQ(bitCount, expected[i].bitCount);
    }
  }

  // What the system makes of the group: the image it picks for each size
  // is the one drawn for that size, in 32-bit colour.
  for (const int size : {16, 24, 32, 48, 256}) {
    SCOPED_TRACE(size);
    const int id = LookupIconIdFromDirectoryEx(const_cast<PBYTE>(group.data()), TRUE, size, size,
                                               LR_DEFAULTCOLOR);
    ASSERT_NE(id, 0);
    const auto* entries = reinterpret_cast<const GroupEntry*>(group.data() + 6);
    const GroupEntry* picked = nullptr;
    for (int i = 0; i < n; ++i)
      if (entries[i].id == id) picked = &entries[i];
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->width, size % 256);
    EXPECT_EQ(picked->bitCount, 32);
  }
  FreeLibrary(module);
}

// The application manifest, read back as the system reads it: as an
// activation context made from the program file's resource 1.
class Manifest : public ::testing::Test {
 protected:
  void SetUp() override {
    ACTCTXW request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = exe.c_str();
    request.lpResourceName = MAKEINTRESOURCEW(1);
    context = CreateActCtxW(&request);
    ASSERT_NE(context, INVALID_HANDLE_VALUE)
        << "the manifest does not make an activation context (error " << GetLastError() << ")";
  }
  void TearDown() override {
    if (context != INVALID_HANDLE_VALUE) ReleaseActCtx(context);
  }
  std::wstring Setting(const wchar_t* nameSpace, const wchar_t* name) {
    wchar_t value[256] = {};
    SIZE_T written = 0;
    if (!QueryActCtxSettingsW(0, context, nameSpace, name, value, std::size(value), &written))
      return L"<missing>";
    return value;
  }
  HANDLE context = INVALID_HANDLE_VALUE;
};

TEST_F(Manifest, RunsAsInvokerWithoutUiAccess) {
  ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level{};
  ASSERT_TRUE(QueryActCtxW(0, context, nullptr, RunlevelInformationInActivationContext, &level,
                           sizeof level, nullptr));
  EXPECT_EQ(level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
  EXPECT_EQ(level.UiAccess, 0u);
}

TEST_F(Manifest, NamesWindowsSevenToElevenAsSupported) {
  alignas(8) unsigned char buffer[1024] = {};
  SIZE_T written = 0;
  ASSERT_TRUE(QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext, buffer,
                           sizeof buffer, &written));
  DWORD count = 0;
  std::memcpy(&count, buffer, sizeof count);
  ASSERT_GT(count, 0u);
  // Since Windows 10 1903 each element also holds a 64-bit MaxVersionTested,
  // which moves the elements to offset 8 and makes them 32 bytes long;
  // before, they were 20 bytes long from offset 4.
  const bool withMaxVersion = written == 8 + count * 32;
  ASSERT_TRUE(withMaxVersion || written == 4 + count * 20) << written << " bytes";
  const std::size_t first = withMaxVersion ? 8 : 4, stride = withMaxVersion ? 32 : 20;
  std::vector<std::wstring> ids;
  for (DWORD i = 0; i < count; ++i) {
    GUID id;
    DWORD type = 0;
    std::memcpy(&id, buffer + first + i * stride, sizeof id);
    std::memcpy(&type, buffer + first + i * stride + sizeof id, sizeof type);
    if (type != ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) continue;
    wchar_t text[64] = {};
    StringFromGUID2(id, text, std::size(text));
    ids.push_back(text);
  }
  const std::vector<std::wstring> expected = {
      L"{35138B9A-5D96-4FBD-8E2D-A2440225F93A}",  // 7
      L"{4A2F28E3-53B9-4441-BA9C-D69D4A4A6E38}",  // 8
      L"{1F676C76-80E1-4239-95BB-83D0F6D0DA78}",  // 8.1
      L"{8E0F7A12-BFB3-4FE8-B9A5-48FD50A15A9A}",  // 10 and 11
  };
  EXPECT_EQ(ids, expected);
}

TEST_F(Manifest, AsksForPerMonitorV2AwarenessAndUtf8) {
  EXPECT_EQ(Setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
            L"PerMonitorV2, PerMonitor");
  EXPECT_EQ(Setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"),
            L"true/pm");
  EXPECT_EQ(Setting(L"http://schemas.microsoft.com/SMI/2019/WindowsSettings", L"activeCodePage"),
            L"UTF-8");
}

TEST_F(Manifest, DependsOnCommonControlsSix) {
  // The context holds the program's own assembly and the one it depends on,
  // resolved by the system to the common controls it has of version 6.
  alignas(8) unsigned char buffer[4096] = {};
  ASSERT_TRUE(QueryActCtxW(0, context, nullptr, ActivationContextDetailedInformation, buffer,
                           sizeof buffer, nullptr));
  const auto* detail = reinterpret_cast<const ACTIVATION_CONTEXT_DETAILED_INFORMATION*>(buffer);
  ASSERT_EQ(detail->ulAssemblyCount, 2u);
  std::vector<std::wstring> identities;
  for (DWORD index = 1; index <= 2; ++index) {
    alignas(8) unsigned char assembly[4096] = {};
    ASSERT_TRUE(QueryActCtxW(0, context, &index, AssemblyDetailedInformationInActivationContext,
                             assembly, sizeof assembly, nullptr));
    identities.push_back(
        reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(assembly)
            ->lpAssemblyEncodedAssemblyIdentity);
  }
  EXPECT_EQ(identities[0].rfind(L"Contabrio,", 0), 0u) << Narrow(identities[0]);
  EXPECT_EQ(identities[1].rfind(L"Microsoft.Windows.Common-Controls,", 0), 0u)
      << Narrow(identities[1]);
  EXPECT_NE(identities[1].find(L"publicKeyToken=\"6595b64144ccf1df\""), std::wstring::npos);
  EXPECT_NE(identities[1].find(L"version=\"6."), std::wstring::npos) << Narrow(identities[1]);
}

}  // namespace

int main(int argc, char* argv[]) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 5) {
    fprintf(stderr, "usage: %s <contabrio.exe> <windows icon.ico> <design icon.ico> <version>\n",
            argv[0]);
    return 2;
  }
  exe = Widen(argv[1]);
  ico = Widen(argv[2]);
  designIco = Widen(argv[3]);
  version = Widen(argv[4]);
  return RUN_ALL_TESTS();
}
