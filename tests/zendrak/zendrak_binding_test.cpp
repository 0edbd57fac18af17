// ZENDRAK's calls into the platform, seen through a recording kernel bound in
// place of the real one.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "tests/zendrak/zendrak_library.h"

namespace {

// What the library asked of the kernel, and what the kernel answers.
struct Recorder {
  // Each entry is a copy taken before the answer overwrites the registers, so it shows what the
  // library asked.
  std::vector<platform::DosRegisters> dosCalls;
  std::vector<platform::DpmiRegisters> dpmiCalls;
  // The structures behind ES:DI, copied at the time of the call; the pointers kept in dpmiCalls
  // may lead to a structure that has since changed or gone.
  std::vector<RealModeCallBack> realModeRegisters;
  std::vector<std::uint32_t> allocations;
  std::vector<std::uint16_t> frees;
  std::vector<std::uint16_t> unlocks;

  platform::DosRegisters dosAnswer;
  std::uint16_t realModeFlags = 0;
  std::uint32_t allocationAnswer = 0x1234'00AF;  // segment 1234h, selector AFh
  std::array<std::byte, 32> block{};
};
// The kernel's entries are plain function pointers, whose lambdas cannot capture anything, so they
// reach the current test's record through this pointer. It must be set before the library makes a
// call.
Recorder* recorder = nullptr;

const platform::KernelImports kRecordingKernel{
    [](platform::DosRegisters& regs) {
      recorder->dosCalls.push_back(regs);
      regs = recorder->dosAnswer;
    },
    [](platform::DpmiRegisters& regs) {
      recorder->dpmiCalls.push_back(regs);
      recorder->realModeRegisters.push_back(*regs.es_di);
      regs.es_di->Flags = recorder->realModeFlags;
    },
    [](std::uint32_t bytes) {
      recorder->allocations.push_back(bytes);
      return recorder->allocationAnswer;
    },
    [](std::uint16_t selector) -> std::uint16_t {
      recorder->frees.push_back(selector);
      return 0;
    },
    [](std::uint16_t selector) -> std::span<std::byte> {
      // Only the selector handed out by allocationAnswer leads to the block; another one gets an
      // empty span.
      return selector == 0xAF ? std::span<std::byte>(recorder->block) : std::span<std::byte>();
    },
    [](std::uint16_t segment) {
      recorder->unlocks.push_back(segment);
      return false;
    },
};

class ZendrakBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    recorder = &record;
    // The module's import pointer outlives a single test, so the real kernel is remembered here
    // and put back in TearDown, which runs before the fixture's members are destroyed.
    real_ = *zendrak.definition().imports;
    *zendrak.definition().imports = &kRecordingKernel;
  }
  void TearDown() override {
    *zendrak.definition().imports = real_;
    recorder = nullptr;
  }

  zendrak_test::ZendrakLibrary zendrak;
  Recorder record;

 private:
  const platform::KernelImports* real_ = nullptr;
};

TEST_F(ZendrakBindingTest, GetDriveSpaceAsksFunction36hAndMultipliesInThirtyTwoBits) {
  record.dosAnswer.ax = 0x8000;  // sectors per cluster
  record.dosAnswer.bx = 0xFFFF;  // available clusters
  record.dosAnswer.cx = 0x1000;  // bytes per sector
  record.dosAnswer.dx = 0xFFFF;  // total clusters
  std::uint32_t free = 0;
  EXPECT_EQ(zendrak.getDriveSpace(-2, &free), -1);
  // 8000h * 1000h is 2^27, and times FFFFh that is 2^43 - 2^27. The low 32 bits are F8000000h, so
  // the product must wrap and not saturate.
  EXPECT_EQ(free, static_cast<std::uint32_t>(0x8000ull * 0xFFFF * 0x1000));  // modulo 2^32

  ASSERT_EQ(record.dosCalls.size(), 1u);
  EXPECT_EQ(record.dosCalls[0].ax, 0x3600);
  // Drive -2 is FFFEh in 16 bits; only FEh may reach DX, with DH left at zero.
  EXPECT_EQ(record.dosCalls[0].dx, 0x00FE) << "DL is the drive's low byte";
}

TEST_F(ZendrakBindingTest, DpmiCallSimulatesInterrupt21hOnTheCallersStructure) {
  RealModeCallBack regs{};
  regs.AX = 0x3600;
  zendrak.dpmiCall(&regs);
  ASSERT_EQ(record.dpmiCalls.size(), 1u);
  // DPMI function 0300h simulates a real-mode interrupt, whose number goes in BL.
  EXPECT_EQ(record.dpmiCalls[0].ax, 0x0300);
  EXPECT_EQ(record.dpmiCalls[0].bx, 0x0021) << "BL = 21h, BH = 0";
  EXPECT_EQ(record.dpmiCalls[0].cx, 0);
  // The very pointer of the caller must arrive, because the answers are written back into that
  // structure.
  EXPECT_EQ(record.dpmiCalls[0].es_di, &regs);
}

TEST_F(ZendrakBindingTest, GetVolInfoPointsDsDxAtItsDosBlockAndFreesIt) {
  for (std::uint16_t flags : {std::uint16_t{0}, platform::kCarryFlag}) {
    SCOPED_TRACE(flags);
    // Assigned in place, so the global recorder pointer stays valid while the lists of the
    // previous round are emptied.
    record = Recorder{};
    record.realModeFlags = flags;
    // The bytes run 1, 2, 3 and so on, so a copy that is shifted or too short differs from the
    // block.
    for (std::size_t i = 0; i < record.block.size(); ++i) record.block[i] = std::byte(i + 1);
    VOLINFO info{};
    const std::int16_t result = zendrak.getVolInfo(-2, &info);
    EXPECT_EQ(result, flags ? 0 : -1);

    EXPECT_EQ(record.allocations, std::vector<std::uint32_t>{26});
    ASSERT_EQ(record.realModeRegisters.size(), 1u);
    const RealModeCallBack& regs = record.realModeRegisters[0];
    EXPECT_EQ(regs.AX, 0x6900u);
    EXPECT_EQ(regs.BX, 0xFFFFFFFEu) << "the drive sign-extended";
    EXPECT_EQ(regs.DX, 0u);
    // The high word of the allocation answer is the real-mode segment and goes into DS; the low
    // word, AFh, is the selector that has to be freed.
    EXPECT_EQ(regs.DS, 0x1234);
    // The OR is zero only if each field is. For SS and SP, zero asks the DPMI host to supply a
    // real-mode stack.
    EXPECT_EQ(regs.ES | regs.FS | regs.GS | regs.SS | regs.SP | regs.CS | regs.IP | regs.reserved, 0u);
    // Checked in both rounds: the block is copied even when the carry flag makes the call return
    // 0.
    EXPECT_EQ(std::memcmp(&info, record.block.data(), sizeof info), 0) << "26 bytes copied as found";
    EXPECT_EQ(record.frees, std::vector<std::uint16_t>{0xAF});
  }
}

TEST_F(ZendrakBindingTest, GetVolInfoWithoutConventionalMemoryFailsWithoutAsking) {
  record.allocationAnswer = 0;
  VOLINFO info;
  // Filled with CCh first, so the zeros found below must have been written by the call.
  std::memset(&info, 0xCC, sizeof info);
  EXPECT_EQ(zendrak.getVolInfo(3, &info), 0);
  EXPECT_TRUE(record.dpmiCalls.empty());
  EXPECT_TRUE(record.frees.empty());
  EXPECT_EQ(std::uint32_t{info.vserial}, 0u);  // a copy: the packed field may be misaligned
  EXPECT_EQ(info.vlabel[0], 0);
}

TEST_F(ZendrakBindingTest, LibMainUnlocksItsDataSegmentOnlyWithAHeapAndAlwaysAgrees) {
  const auto libMain = zendrak.definition().libMain;
  EXPECT_EQ(libMain(nullptr, 0, 0, ""), 1);
  EXPECT_TRUE(record.unlocks.empty());
  EXPECT_EQ(libMain(nullptr, 0, 1024, ""), 1);
  // The list holds a single entry after both calls, so the heap size of 0 added none. FFFFh is -1,
  // which in 16-bit Windows stands for the caller's current data segment.
  EXPECT_EQ(record.unlocks, std::vector<std::uint16_t>{0xFFFF});
}

TEST_F(ZendrakBindingTest, TheModuleNamesItselfAndItsOrdinals) {
  const auto& definition = zendrak.definition();
  EXPECT_STREQ(definition.moduleName, "ZENDRAK");
  EXPECT_NE(std::strlen(definition.description), 0u);
  ASSERT_EQ(definition.exports.size(), 3u);
  const char* names[] = {"GETDRIVESPACE", "DPMICALL", "GETVOLINFO"};
  for (std::uint16_t i = 0; i < 3; ++i) {
    EXPECT_EQ(definition.exports[i].ordinal, i + 1);
    EXPECT_STREQ(definition.exports[i].name, names[i]);
  }
}

// Any caller may look the functions up by name, in any letter case.
TEST_F(ZendrakBindingTest, EachFunctionIsFoundByItsNameToo) {
  // "GETDRIVE" is only the beginning of an exported name and must not match.
  const struct {
    const char* name;
    platform::FARPROC function;
  } rows[] = {
      {"GETDRIVESPACE", reinterpret_cast<platform::FARPROC>(zendrak.getDriveSpace)},
      {"DpmiCall", reinterpret_cast<platform::FARPROC>(zendrak.dpmiCall)},
      {"getvolinfo", reinterpret_cast<platform::FARPROC>(zendrak.getVolInfo)},
      {"GETDRIVE", nullptr},
      {"", nullptr},
  };
  for (const auto& row : rows)
    EXPECT_EQ(platform::GetProcAddress(zendrak.module(), row.name), row.function) << row.name;
  EXPECT_EQ(platform::GetProcAddress(nullptr, "GETDRIVESPACE"), nullptr);
}

}  // namespace
