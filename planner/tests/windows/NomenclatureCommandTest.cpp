// The project's bill of materials command and the offer of a bill before a
// close in service mode 2, in the running planner: the dialog shown over
// the project's bill, the restriction of service mode 1, and the project
// marked changed when the dialog changed the bill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorksheetInput.h"
#include "../../resources/TovrenIds.h"
#include "app/TovrenCommandLineInfo.h"
#include "bom/TovrenNomenclatureDoc.h"
#include "controls/DialogDriver.h"
#include "document/TovrenDoc.h"
#include "win32/WinMessageBox.h"

namespace plannertest::nomenclaturecommand {

constexpr const char* kOffer = "Vil du lage en stykkliste";

class NomenclatureCommand : public worksheet::CWorksheetTest {
 protected:
  void TearDown() override {
    SetServiceMode(0);
    CWorksheetTest::TearDown();
  }
  void SetServiceMode(int nMode) {
    const_cast<CTovrenCommandLineInfo&>(app_.GetCommandLine()).m_nServiceMode = nMode;
  }
  // A filled bill of two lines: the command shows it without mounting.
  void FilledBill() {
    CTovrenNomenclatureItem item;
    item.m_strProvider = "Quenor";
    for (const char* reference : {"QT4", "QE4"}) {
      item.m_strReference = reference;
      item.m_nCount = 1;
      doc_->GetBillOfMaterials()->MergeItem(item);
    }
    doc_->GetBillOfMaterials()->SetFilled(TRUE);
    doc_->SetModifiedFlag(FALSE);
  }
  int StykklisteShown() const {
    int n = 0;
    for (const auto& shown : tv::ShownDialogs()) n += shown.caption == "Stykkliste";
    return n;
  }
};

TEST_F(NomenclatureCommand, TheDialogChangesTheBillAndMarksTheProject) {
  FilledBill();
  bool deleteEnabled = false;
  tv::QueueDialogAction("Stykkliste", [&](HWND dialog) {
    deleteEnabled = ::IsWindowEnabled(GetDlgItem(dialog, IDC_TOVREN_BOM_DELETE));
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_TOVREN_BOM_SELECT_ALL, BN_CLICKED), 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_TOVREN_BOM_DELETE, BN_CLICKED), 0);
    tv::EndDialogWith(dialog, IDOK);
  });
  app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_TOVREN_BILL_OF_MATERIALS);
  Pump();
  EXPECT_EQ(StykklisteShown(), 1);
  EXPECT_TRUE(deleteEnabled);
  EXPECT_TRUE(doc_->GetBillOfMaterials()->HasNoItem());
  EXPECT_TRUE(doc_->IsModified());
  const std::string log = LogOf(tvtest::Folder("install"));
  EXPECT_LT(log.find("Accessing part list"), log.find("Exiting part list"));
}

TEST_F(NomenclatureCommand, AnUnchangedBillLeavesTheProjectAndServiceModeOneRestricts) {
  FilledBill();
  SetServiceMode(1);
  bool deleteEnabled = true, accessoriesEnabled = true;
  tv::QueueDialogAction("Stykkliste", [&](HWND dialog) {
    deleteEnabled = ::IsWindowEnabled(GetDlgItem(dialog, IDC_TOVREN_BOM_DELETE));
    accessoriesEnabled = ::IsWindowEnabled(GetDlgItem(dialog, IDC_TOVREN_BOM_ACCESSORIES));
    tv::EndDialogWith(dialog, IDOK);
  });
  doc_->GetBillOfMaterials()->SetModified(TRUE);  // from before: the command clears it
  app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_TOVREN_BILL_OF_MATERIALS);
  Pump();
  EXPECT_FALSE(deleteEnabled);
  EXPECT_FALSE(accessoriesEnabled);
  EXPECT_FALSE(doc_->IsModified());
  EXPECT_FALSE(doc_->GetBillOfMaterials()->HasNoItem());
}

// The accessory choice says in the status bar that the catalogue opens; a
// cancelled selection sheet changes nothing.
TEST_F(NomenclatureCommand, TheAccessoryChoiceTellsTheCatalogueOpens) {
  FilledBill();
  std::string status;
  tv::QueueDialogAction("Stykkliste", [&](HWND dialog) {
    tv::QueueDialogAction("Produktutvalg", [&](HWND sheet) {
      status = app_.GetMainFrame()->GetStatusBar().GetPaneText(0);
      tv::EndDialogWith(sheet, IDCANCEL);
    });
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_TOVREN_BOM_ACCESSORIES, BN_CLICKED), 0);
    tv::EndDialogWith(dialog, IDOK);
  });
  app_.GetMainFrame()->SendMessage(WM_COMMAND, ID_TOVREN_BILL_OF_MATERIALS);
  Pump();
  EXPECT_EQ(status, "\xC5pne Elektronisk Katalog...");
  EXPECT_EQ(doc_->GetBillOfMaterials()->Items().GetCount(), 2);
  EXPECT_FALSE(doc_->IsModified());
}

// Yes opens the bill and keeps the project open; No goes on to the usual
// question; a filled bill is not offered.
TEST_F(NomenclatureCommand, ServiceModeTwoOffersTheBillBeforeClosing) {
  SetServiceMode(2);
  doc_->SetModifiedFlag(FALSE);
  doc_->GetBillOfMaterials()->SetFilled(FALSE);
  tv::QueueMessageBoxAnswer(kOffer, IDYES);
  tv::QueueDialogAction("Stykkliste", [](HWND dialog) { tv::EndDialogWith(dialog, IDOK); });
  EXPECT_FALSE(doc_->SaveModified());
  EXPECT_EQ(StykklisteShown(), 1);

  tv::ResetMessageBoxes();
  doc_->GetBillOfMaterials()->SetFilled(FALSE);
  doc_->SetModifiedFlag(FALSE);
  tv::QueueMessageBoxAnswer(kOffer, IDNO);
  EXPECT_TRUE(doc_->SaveModified());
  EXPECT_EQ(BoxesWith(kOffer), 1);
  EXPECT_EQ(StykklisteShown(), 1);

  tv::ResetMessageBoxes();
  doc_->GetBillOfMaterials()->SetFilled(TRUE);
  EXPECT_TRUE(doc_->SaveModified());
  EXPECT_EQ(BoxesWith(kOffer), 0);

  SetServiceMode(0);
  doc_->GetBillOfMaterials()->SetFilled(FALSE);
  EXPECT_TRUE(doc_->SaveModified());
  EXPECT_EQ(BoxesWith(kOffer), 0) << "standalone: no offer";
}

}  // namespace plannertest::nomenclaturecommand
