// The message table of the SQL link and its message boxes.
#include "Internal.h"

#include "win32/WinMessageBox.h"

#include <string>

namespace linquet {

namespace {

// Maps message numbers to Norwegian texts and shows them in a message box. MessageText searches
// the table, ShowMessage builds the box from the text found and an optional database error, and
// SQL_ShowError is the short form for a message without one.
struct Message {
  int id;
  const char* text;
};

// The entries may stand in any order, as the search compares them one by one. The first match
// wins, so a second entry with the same id would not be found.
const Message kMessages[] = {
    {1, "DLL SQLLINK"},
    {20000, "Initialisering er allerede utført"},
    {20001, "Feil brukernavn"},
    {20002, "Feil passord"},
    {20003, "Det forefinnes ikke mer informasjon"},
    {34000, "Feil ved start"},
    {34001, "Intern strukturfeil i SqlLink"},
    {34002, "Feil ved viderehenvisning av intern struktur av Sql Link"},
    {34003, "Ukjent tilkoblingnummer"},
    {34004, "Feil ved tilkobling"},
    {34005, "Feil: Start av DLL Watcom SQL"},
    {34006, "Feil: Start av Watcom"},
    {34007, "Feiliier: Bearbeiding av funksjon COMMIT"},
    {34008, "Tilkoblingsfeil"},
    {34009, "Sammenligningsfeil"},
    {34010, "Feil ved prøving"},
    {34011, "Tilkobling avsluttet av bruker"},
    {34012, "Dekomprimeringsprogrammet kan ikke lastes inn"},
    {34013, "Databanktilvirkningsprogrammet kan ikke lastes inn"},
    {34014, "Komprimeringsprogrammet kan ikke lastes inn"},
    {34015, "Sletteprogrammet kan ikke lastes inn!"},
    {34016, "Spørsmålet er for langt"},
    {34017, "Feil ved søk"},
    {34018, "Feil oppkall"},
    {34019, "Feil ved tilvisning fra SQLDA"},
    {34020, "Feil ved forberedelse av SELECT"},
    {34021, "Parameterfeil ved SELECT"},
    {34022, "Feil i databank"},
    {34023, "Funksjonsfeil"},
    {34024, "Feil under ID-søk"},
    {34025, "Feil ved Cursors tilbakegang"},
    {34026, "Feil ved oppdatering"},
    {34027, "Utvalgsfeil under endring"},
    {34028, "Feil under sletting"},
    {34029, "Feil ved opsjonstilvisning"},
    {34030, "Informasjon er for øyeblikket ikke tilgjenglig"},
    {34031, "Startdata finnes ikke"},
};

// The texts are read as the string table would give them: at most 98
// characters of a message and 18 of the caption.
std::string Cut(const char* text, std::size_t room) { return std::string(text).substr(0, room); }

}  // namespace

// An unknown id gives an empty text and not null, because Cut builds a std::string from the
// result.
const char* MessageText(int id) {
  for (const Message& m : kMessages)
    if (m.id == id) return m.text;
  return "";
}

// Blocks until the user closes the box. A databaseCode of 0 leaves the database part out, even
// when databaseMessage is given.
int ShowMessage(int id, int databaseCode, const char* databaseMessage) {
  std::string text = Cut(MessageText(id), 98);
  if (databaseCode != 0) {
    text += "\n Erreur SQL : " + std::to_string(databaseCode) + "\n";
    // Added after the cut, so the 98 characters limit the table's text and not the database's
    // message.
    text += databaseMessage ? databaseMessage : "";
  }
  const std::string caption = Cut(MessageText(IDS_CAPTION), 18);
  // The number picks the icon: 20002 shows the exclamation mark, 34003 the stop sign.
  const UINT icon = id >= 34000 ? MB_ICONSTOP : MB_ICONEXCLAMATION;
  return MessageBox(nullptr, text.c_str(), caption.c_str(), MB_OK | icon);
}

}  // namespace linquet

int SQL_ShowError(int id) { return linquet::ShowMessage(id, 0, nullptr); }
