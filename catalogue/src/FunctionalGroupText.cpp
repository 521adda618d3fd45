#include "FunctionalGroupPrivate.h"

#include "Settings.h"
#include "win32/WinModule.h"

namespace selectlib {

namespace {

struct GroupString {
  unsigned id;
  const char* text;
};

// The texts of the library's string table entries that the group and its
// rules show, for the entries the table does not hold.
constexpr GroupString kGroupStrings[] = {
    {26190, "quenor"},
    {26193, "Artikkel %1 finnes ikke i katalogen, \nvil du fjerne den?"},
    {26195, "Artikkel %1 er fjernet fra katalogen"},
    {26197, "Artikkel %1 er fjernet fra katalogen, men det finnes en erstatning.\nVil du bruke denne?"},
    {26199, "Tilbehøret %1 for det valgte produktet finnes ikke,\nog blir derfor fjernet"},
    {26200, "Tilbehøret %1 kan ikke legges til i listen, det ville ha gitt en motsigende funksjon."},
    {26202, "Stykkliste"},
    {26206, "Vil du erstatte artikkel %1 med%2 ?"},
    {26212, "\nVil du komplettere funksjonsgruppen?"},
    {26214, "Funksjonsgruppen er ufullstendig.\nSummen av funksjonen %1 må være %2"},
    {26215, "En eller flere tilleggsartikler er ikke tilgjenglige for det valgte produktet.\ndisse registreres ikke"},
    {26216, "Artikkel %1 er fjernet fra katalogen.\nVil du allikevel beholde den?"},
    {26220, "større eller lik "},
    {26222, "høyere enn "},
    {26224, "Funksjonsgruppen er ufullstendig.\nAntallet ganger funksjonen %1 forekommer i funksjonsgruppen må være %2 ."},
    {26346, "Ingen av de forespurte funksjonene kan oppfylles.\nVil du komplettere funksonsgruppen?"},
    {26347, "Ingen av de forespurte funksjonene kan oppfylles.\nDu må oppfylle kravene med tilbehør!"},
    {26359, "Funksjonsgruppemengden er ikke korrekt!\nSett inn en verdi mellom 1 og 32000 ."},
    {26365, "Funksjonsgruppe"},
    {26462, "lik som "},
};

}  // namespace

CString GroupText(unsigned id) {
  char text[512] = {};
  if (LoadString(tv::ThisModule(), id, text, sizeof text) > 0) return text;
  for (const GroupString& s : kGroupStrings) {
    if (s.id == id) return s.text;
  }
  return CString();
}

CString FormatGroupText(unsigned id, const CString& p1, const CString& p2) {
  // One pass, so that a %2 inside the first argument stays as it is.
  const CString format = GroupText(id);
  CString out;
  for (int i = 0; i < format.GetLength(); ++i) {
    if (format[i] == '%' && i + 1 < format.GetLength() && (format[i + 1] == '1' || format[i + 1] == '2')) {
      out += format[i + 1] == '1' ? p1 : p2;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

int AskUser(const CString& text, UINT type, int silentAnswer) {
  if (MessageMode() == 0) return silentAnswer;
  return MessageBox(nullptr, text, "", type);
}

void WarnUser(const CString& text, UINT type) {
  if (MessageMode() == 0) {
    LogLine(text, 1);
    return;
  }
  MessageBox(nullptr, text, "", type);
}

}  // namespace selectlib
