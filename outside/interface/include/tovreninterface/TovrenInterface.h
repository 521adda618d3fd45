#pragma once
// CTovrenInterface: the service-mode exchange between the planner and the
// program of the product family that started it. The planner reads one
// input file at start and writes the output list at exit; the layout tree
// it saves itself under OUTPUT_TREE_FILENAME. The file names are plain
// names: both sides work in the caller's exchange folder, the planner's
// current directory.
//
// Files (Windows-1252 text, one "key=value" a line, ";" starts a comment):
//   input:  project, location, family, modulaire, bornier, zelvorhs, retour,
//           label (one line per used label), then a "[kit]" block per kit
//           with symbol, reference, designation, symbolreference,
//           symbolname, label, id, locked and one
//           "part=<image>\t<label>\t<reference>\t<description>" per part;
//   output: a "[mount]" block per record with reference, label, id, item,
//           quantity, placed, provider.
// Unknown keys are skipped; a number that does not read whole keeps its
// default. Writers turn line breaks and tabs inside texts into blanks.
#include <afx.h>
#include <afxtempl.h>

#include "tovreninterface/TovrenKitData.h"
#include "tovreninterface/TovrenMountInfo.h"

class CArbolin;

// No family-side id.
constexpr long ULVARN_ID_UNDEFINED = -1;

typedef CList<CTovrenKitData, CTovrenKitData&> CTovrenKitList;
typedef CList<CTovrenMountInfo, CTovrenMountInfo&> CTovrenMountInfoList;

class CTovrenInterface {
 public:
  static const char* const INPUT_FILENAME;
  static const char* const OUTPUT_LIST_FILENAME;
  static const char* const OUTPUT_TREE_FILENAME;

  class CTovrenInputData {
   public:
    CString GetNomProjet() const { return m_strNomProjet; }
    CString GetNomEmplacement() const { return m_strNomEmplacement; }
    long GetFamilyId() const { return m_nFamilyId; }
    int GetModulaire() const { return static_cast<int>(m_nModulaire); }
    int GetBornier() const { return static_cast<int>(m_nBornier); }
    int GetZelvorHS() const { return static_cast<int>(m_nZelvorHS); }
    CStringList& GetUsedLabelList() { return m_usedLabels; }
    int GetRetourTovren() const { return static_cast<int>(m_nRetourTovren); }
    CTovrenKitList& GetKitList() { return m_kits; }

    CString m_strNomProjet;
    CString m_strNomEmplacement;
    long m_nFamilyId = -1;
    long m_nModulaire = 0;
    long m_nBornier = 0;
    long m_nZelvorHS = 0;
    long m_nRetourTovren = 0;
    CStringList m_usedLabels;
    CTovrenKitList m_kits;
  };

  class CTovrenOutputData {
   public:
    // The tree is the caller's (the planner keeps and deletes it).
    CArbolin* GetArbolin() const { return m_pArbolin; }
    void SetArbolin(CArbolin* pArbolin) { m_pArbolin = pArbolin; }
    CTovrenMountInfoList& GetMountInfoList() { return m_mountInfos; }

   private:
    CArbolin* m_pArbolin = nullptr;
    CTovrenMountInfoList m_mountInfos;
  };

  CTovrenInterface();
  ~CTovrenInterface();

  // FALSE when the file cannot be read, is empty or is not text (a zero
  // byte: binary or UTF-16); the input then keeps its defaults (no family:
  // no project is made).
  BOOL LoadInput(const char* pszFileName);
  // FALSE when the file cannot be written whole.
  BOOL SaveOutput(const char* pszFileName);

  CTovrenInputData& GetInputData() { return m_input; }
  CTovrenOutputData& GetOutputData() { return m_output; }

 private:
  CTovrenInputData m_input;
  CTovrenOutputData m_output;
};

// The calling program's side of the exchange.
namespace TovrenExchange {
BOOL WriteInput(const char* pszPath, CTovrenInterface::CTovrenInputData& input);
BOOL ReadInput(const char* pszPath, CTovrenInterface::CTovrenInputData& input);
BOOL WriteOutputList(const char* pszPath, CTovrenMountInfoList& list);
BOOL ReadOutputList(const char* pszPath, CTovrenMountInfoList& list);
}  // namespace TovrenExchange
