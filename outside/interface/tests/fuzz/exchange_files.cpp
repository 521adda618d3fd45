// Fuzz target: the service-mode exchange files. The bytes are read as the
// planner reads its input file and as the calling program reads the output
// list; what was read is written again and read back, which must give the
// same records and numbers (texts may differ: the writers make line breaks
// and tabs blanks).
#include "tovreninterface/TovrenInterface.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string Temp(const char* name) { return std::string(std::getenv("TMPDIR")) + "/" + name; }

void PutFile(const std::string& path, const void* bytes, std::size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

// The parts of every kit, counted.
std::size_t PartCount(CTovrenKitList& kits) {
  std::size_t count = 0;
  for (POSITION pos = kits.GetHeadPosition(); pos;) count += kits.GetNext(pos).GetParts().size();
  return count;
}

void ReadInputAgain(CTovrenInterface::CTovrenInputData& input) {
  const std::string again = Temp("again.txt");
  if (!TovrenExchange::WriteInput(again.c_str(), input)) std::abort();
  CTovrenInterface::CTovrenInputData read;
  if (!TovrenExchange::ReadInput(again.c_str(), read)) std::abort();
  if (read.GetKitList().GetCount() != input.GetKitList().GetCount() ||
      read.GetUsedLabelList().GetCount() != input.GetUsedLabelList().GetCount() ||
      PartCount(read.GetKitList()) != PartCount(input.GetKitList()) ||
      read.GetFamilyId() != input.GetFamilyId() || read.GetBornier() != input.GetBornier())
    std::abort();
}

void ReadOutputAgain(CTovrenMountInfoList& list) {
  const std::string again = Temp("again.txt");
  if (!TovrenExchange::WriteOutputList(again.c_str(), list)) std::abort();
  CTovrenMountInfoList read;
  if (!TovrenExchange::ReadOutputList(again.c_str(), read)) std::abort();
  if (read.GetCount() != list.GetCount()) std::abort();
  for (POSITION a = read.GetHeadPosition(), b = list.GetHeadPosition(); a && b;) {
    const CTovrenMountInfo& got = read.GetNext(a);
    const CTovrenMountInfo& was = list.GetNext(b);
    if (got.m_nId != was.m_nId || got.m_nItem != was.m_nItem || got.m_nQuantity != was.m_nQuantity ||
        got.m_nPlaced != was.m_nPlaced)
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = Temp("exchange.txt");
  PutFile(path, data, size);
  CTovrenInterface planner;
  if (planner.LoadInput(path.c_str())) ReadInputAgain(planner.GetInputData());
  CTovrenMountInfoList list;
  if (TovrenExchange::ReadOutputList(path.c_str(), list)) ReadOutputAgain(list);
  return 0;
}

// Seeds: an input file and an output list as the two sides write them.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  const std::string base(folder);
  CTovrenInterface::CTovrenInputData input;
  input.m_strNomProjet = "Prosjekt \xC6";
  input.m_strNomEmplacement = "Kjeller";
  input.m_nFamilyId = 5;
  input.m_nModulaire = 1;
  input.m_nRetourTovren = 1;
  input.m_usedLabels.AddTail("Q1");
  input.m_usedLabels.AddTail("");
  CTovrenKitData kit;
  kit.m_strConfigSymbol = "ZELVOR-2";
  kit.m_strReference = "ZN-KIT-2";
  kit.m_strLabel = "K1";
  kit.m_nId = 4711;
  kit.m_bLocked = 1;
  kit.m_parts.push_back({2, "Q1", "Q60C10-1", "Automatsikring \xE6\xF8\xE5"});
  kit.m_parts.push_back({0, "", "QH11", ""});
  input.m_kits.AddTail(kit);
  TovrenExchange::WriteInput((base + "/input.txt").c_str(), input);

  CTovrenMountInfoList list;
  CTovrenMountInfo worksheet("Worksheet", "", ULVARN_ID_UNDEFINED, 0, 1, 0, "Quenor");
  CTovrenMountInfo breaker("Q60C10-1", "Q1", 12, 3, 2, 1, "Quenor");
  list.AddTail(worksheet);
  list.AddTail(breaker);
  TovrenExchange::WriteOutputList((base + "/output.txt").c_str(), list);
}
