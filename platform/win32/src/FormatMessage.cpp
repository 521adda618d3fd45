// FormatMessage: the system's message table and the insert expansion.
#include <windows.h>

#include "win32/WinFormatMessage.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// Builds a message in three steps. FormatMessage picks the template, from the caller's string or
// the system table; Expand copies it and resolves the % escapes, asking Arguments for the value of
// an insert and Convert for its printed form; Deliver hands the text over in the caller's buffer
// or in a new block. A failure at any step sets the last error and makes the call return 0.
// Delivery comes last, so a failed expansion leaves the caller's buffer untouched.
struct SystemText {
  DWORD code;
  const char* text;
};

// The texts of the codes the layer returns, as a Norwegian system words
// them. Each ends in CR LF, as callers that cut the line break expect.
constexpr SystemText kSystemTexts[] = {
    {ERROR_SUCCESS, "Operasjonen er fullført.\r\n"},
    {ERROR_INVALID_FUNCTION, "Ugyldig funksjon.\r\n"},
    {ERROR_FILE_NOT_FOUND, "Finner ikke filen.\r\n"},
    {ERROR_PATH_NOT_FOUND, "Finner ikke banen.\r\n"},
    {ERROR_TOO_MANY_OPEN_FILES, "Systemet kan ikke åpne filen.\r\n"},
    {ERROR_ACCESS_DENIED, "Ingen tilgang.\r\n"},
    {ERROR_INVALID_HANDLE, "Referansen er ugyldig.\r\n"},
    {ERROR_NOT_ENOUGH_MEMORY, "Det er ikke nok lagringsplass til å behandle denne kommandoen.\r\n"},
    {11, "Det ble gjort et forsøk på å laste inn et program med feil format.\r\n"},
    {ERROR_INVALID_DATA, "Dataene er ugyldige.\r\n"},
    {ERROR_OUTOFMEMORY, "Det er ikke nok lagringsplass til å fullføre denne operasjonen.\r\n"},
    {ERROR_INVALID_DRIVE, "Finner ikke den angitte stasjonen.\r\n"},
    {ERROR_CURRENT_DIRECTORY, "Katalogen kan ikke fjernes.\r\n"},
    {ERROR_NOT_SAME_DEVICE, "Systemet kan ikke flytte filen til en annen diskstasjon.\r\n"},
    {ERROR_NO_MORE_FILES, "Det finnes ikke flere filer.\r\n"},
    {ERROR_WRITE_PROTECT, "Mediet er skrivebeskyttet.\r\n"},
    {ERROR_SEEK, "Stasjonen finner ikke et bestemt område eller spor på disken.\r\n"},
    {ERROR_WRITE_FAULT, "Systemet kan ikke skrive til den angitte enheten.\r\n"},
    {ERROR_READ_FAULT, "Systemet kan ikke lese fra den angitte enheten.\r\n"},
    {ERROR_GEN_FAILURE, "En enhet som er koblet til systemet, fungerer ikke.\r\n"},
    {ERROR_SHARING_VIOLATION,
     "Prosessen får ikke tilgang til filen fordi den brukes av en annen prosess.\r\n"},
    {ERROR_LOCK_VIOLATION,
     "Prosessen får ikke tilgang til filen fordi en annen prosess har låst en del av filen.\r\n"},
    {ERROR_HANDLE_EOF, "Slutten av filen er nådd.\r\n"},
    {ERROR_HANDLE_DISK_FULL, "Disken er full.\r\n"},
    {ERROR_NOT_SUPPORTED, "Forespørselen støttes ikke.\r\n"},
    {ERROR_FILE_EXISTS, "Filen finnes.\r\n"},
    {ERROR_CANNOT_MAKE, "Katalogen eller filen kan ikke opprettes.\r\n"},
    {ERROR_INVALID_PARAMETER, "Parameteren er feil.\r\n"},
    {ERROR_BROKEN_PIPE, "Datakanalen er avsluttet.\r\n"},
    {ERROR_OPEN_FAILED, "Systemet kan ikke åpne den angitte enheten eller filen.\r\n"},
    {ERROR_BUFFER_OVERFLOW, "Filnavnet er for langt.\r\n"},
    {ERROR_DISK_FULL, "Det er ikke nok plass på disken.\r\n"},
    {ERROR_CALL_NOT_IMPLEMENTED, "Denne funksjonen støttes ikke på dette systemet.\r\n"},
    {ERROR_INSUFFICIENT_BUFFER, "Dataområdet som ble sendt til et systemkall, er for lite.\r\n"},
    {ERROR_INVALID_NAME, "Syntaksen for filnavnet, katalognavnet eller volumetiketten er feil.\r\n"},
    {ERROR_MOD_NOT_FOUND, "Finner ikke den angitte modulen.\r\n"},
    {ERROR_PROC_NOT_FOUND, "Finner ikke den angitte prosedyren.\r\n"},
    {ERROR_NEGATIVE_SEEK,
     "Det ble gjort et forsøk på å flytte filpekeren til et sted før begynnelsen av filen.\r\n"},
    {157, "Minneblokken er forkastet.\r\n"},
    {158, "Området er ikke låst.\r\n"},
    {ERROR_DIR_NOT_EMPTY, "Katalogen er ikke tom.\r\n"},
    {ERROR_BAD_PATHNAME, "Den angitte banen er ugyldig.\r\n"},
    {ERROR_BUSY, "Den forespurte ressursen er i bruk.\r\n"},
    {ERROR_ALREADY_EXISTS, "Kan ikke opprette en fil som allerede finnes.\r\n"},
    {ERROR_BAD_EXE_FORMAT, "Programmet er ikke et gyldig program.\r\n"},
    {ERROR_FILENAME_EXCED_RANGE, "Filnavnet eller filtypen er for langt.\r\n"},
    {ERROR_MORE_DATA, "Flere data er tilgjengelige.\r\n"},
    {WAIT_TIMEOUT, "Ventetiden for operasjonen er utløpt.\r\n"},
    {ERROR_NO_MORE_ITEMS, "Ingen flere data er tilgjengelige.\r\n"},
    {ERROR_DIRECTORY, "Katalognavnet er ugyldig.\r\n"},
    {ERROR_NOT_OWNER, "Forsøk på å frigi mutex som ikke eies av den som kaller.\r\n"},
    {ERROR_PARTIAL_COPY, "Bare en del av en ReadProcessMemory- eller WriteProcessMemory-forespørsel ble fullført.\r\n"},
    {ERROR_MR_MID_NOT_FOUND, "Finner ikke meldingsnummeret 0x%1 i meldingsfilen for %2.\r\n"},
    {ERROR_INVALID_ADDRESS, "Forsøk på å få tilgang til en ugyldig adresse.\r\n"},
    {ERROR_OPERATION_ABORTED, "I/U-operasjonen er avbrutt på grunn av at en tråd er avsluttet, eller et program har bedt om det.\r\n"},
    {ERROR_IO_PENDING, "Overlappet I/U-operasjon pågår.\r\n"},
    {ERROR_NOACCESS, "Ugyldig forsøk på tilgang til en minneadresse.\r\n"},
    {1004, "Ugyldige flagg.\r\n"},
    {ERROR_BADDB, "Konfigurasjonsregisterdatabasen er skadet.\r\n"},
    {ERROR_BADKEY, "Konfigurasjonsregisternøkkelen er ugyldig.\r\n"},
    {ERROR_CANTOPEN, "Kan ikke åpne konfigurasjonsregisternøkkelen.\r\n"},
    {ERROR_CANTREAD, "Kan ikke lese konfigurasjonsregisternøkkelen.\r\n"},
    {ERROR_CANTWRITE, "Kan ikke skrive til konfigurasjonsregisternøkkelen.\r\n"},
    {ERROR_REGISTRY_CORRUPT, "Strukturen til en av filene i registret er skadet.\r\n"},
    {ERROR_KEY_DELETED, "Ugyldig operasjon på en registernøkkel som er merket for sletting.\r\n"},
    {ERROR_CHILD_MUST_BE_VOLATILE,
     "Kan ikke opprette en stabil undernøkkel under en midlertidig overordnet nøkkel.\r\n"},
    {1159, "Meldingen kan bare brukes med synkrone operasjoner.\r\n"},
    {ERROR_CANCELLED, "Operasjonen ble avbrutt av brukeren.\r\n"},
    {ERROR_INVALID_WINDOW_HANDLE, "Ugyldig vindusreferanse.\r\n"},
    {ERROR_INVALID_MENU_HANDLE, "Ugyldig menyreferanse.\r\n"},
    {ERROR_INVALID_CURSOR_HANDLE, "Ugyldig markørreferanse.\r\n"},
    {ERROR_INVALID_ACCEL_HANDLE, "Ugyldig referanse for hurtigtasttabell.\r\n"},
    {1406, "Kan ikke opprette et toppnivåvindu av underordnet type.\r\n"},
    {1407, "Finner ikke vindusklassen.\r\n"},
    {ERROR_WINDOW_OF_OTHER_THREAD, "Ugyldig vindu. Det tilhører en annen tråd.\r\n"},
    {ERROR_CLASS_ALREADY_EXISTS, "Klassen finnes allerede.\r\n"},
    {ERROR_CLASS_DOES_NOT_EXIST, "Klassen finnes ikke.\r\n"},
    {ERROR_CLASS_HAS_WINDOWS, "Klassen har fortsatt åpne vinduer.\r\n"},
    {ERROR_INVALID_INDEX, "Ugyldig indeks.\r\n"},
    {ERROR_NO_WILDCARD_CHARACTERS, "Jokertegn er ikke funnet.\r\n"},
    {1418, "Tråden har ikke utklippstavlen åpen.\r\n"},
    {ERROR_CONTROL_ID_NOT_FOUND, "Finner ikke kontroll-ID.\r\n"},
    {ERROR_NOT_CHILD_WINDOW, "Vinduet er ikke et underordnet vindu.\r\n"},
    {1444, "Tråd-IDen er ugyldig.\r\n"},
    {ERROR_TIMEOUT, "Operasjonen ble avsluttet fordi tidsavbruddsperioden utløp.\r\n"},
    {ERROR_RESOURCE_DATA_NOT_FOUND, "Finner ikke den angitte ressursen i bildefilen.\r\n"},
    {ERROR_RESOURCE_TYPE_NOT_FOUND, "Finner ikke den angitte ressurstypen i bildefilen.\r\n"},
    {ERROR_RESOURCE_NAME_NOT_FOUND, "Finner ikke det angitte ressursnavnet i bildefilen.\r\n"},
    {ERROR_RESOURCE_LANG_NOT_FOUND, "Finner ikke den angitte ressursspråk-IDen i bildefilen.\r\n"},
    {ERROR_INVALID_PIXEL_FORMAT, "Pikselformatet er ugyldig.\r\n"},
    // HRESULTs of other facilities.
    {0x8000FFFF, "Uventet feil\r\n"},
    {0x80004001, "Ikke implementert\r\n"},
    {0x80004002, "Grensesnittet støttes ikke\r\n"},
    {0x80004003, "Ugyldig peker\r\n"},
    {0x80004004, "Operasjonen ble avbrutt\r\n"},
    {0x80004005, "Uspesifisert feil\r\n"},
    {0x80030001, "Kan ikke utføre den forespurte operasjonen.\r\n"},
    {0x80030002, "Finner ikke %1.\r\n"},
    {0x80030003, "Finner ikke banen %1.\r\n"},
    {0x80030004, "Det er ikke nok ressurser til å åpne en ny fil.\r\n"},
    {0x80030005, "Ingen tilgang.\r\n"},
    {0x80030006, "Forsøk på en operasjon på et ugyldig objekt.\r\n"},
    {0x80030008, "Det er ikke nok minne til å fullføre operasjonen.\r\n"},
    {0x80030009, "Ugyldig pekerfeil.\r\n"},
    {0x80030012, "Det er ingen flere oppføringer å returnere.\r\n"},
    {0x80030013, "Disken er skrivebeskyttet.\r\n"},
    {0x80030019, "Det oppstod en feil under en søkeoperasjon.\r\n"},
    {0x8003001D, "Det oppstod en diskfeil under en skriveoperasjon.\r\n"},
    {0x8003001E, "Det oppstod en diskfeil under en leseoperasjon.\r\n"},
    {0x80030020, "Det oppstod et delingsbrudd.\r\n"},
    {0x80030021, "Det oppstod et låsebrudd.\r\n"},
    {0x80030050, "%1 finnes allerede.\r\n"},
    {0x80030057, "Ugyldig parameterfeil.\r\n"},
    {0x80030070, "Det er ikke nok plass på disken til å fullføre operasjonen.\r\n"},
    {0x800300FB, "Filen %1 er ikke en gyldig sammensatt fil.\r\n"},
    {0x800300FC, "Navnet %1 er ugyldig.\r\n"},
    {0x800300FD, "Det oppstod en uventet feil.\r\n"},
    {0x800300FF, "Ugyldig flaggfeil.\r\n"},
    {0x80030100, "Forsøk på å bruke et objekt som er i bruk.\r\n"},
    {0x80030102, "Forsøk på å bruke et objekt som er tilbakestilt.\r\n"},
    {0x80030103, "Kan ikke lagre.\r\n"},
    {0x80030109, "Den sammensatte filen %1 er skadet.\r\n"},
};

// 0x80070005 is looked up as 5 and gives the text of ERROR_ACCESS_DENIED. HRESULTs of other
// facilities keep all their bits and need a row of their own in the table; a code without a row
// gives no value.
std::optional<std::string> SystemTextOf(DWORD code) {
  // An HRESULT of facility WIN32 carries the error code in its low word.
  if ((code & 0xFFFF0000) == 0x80070000) code &= 0xFFFF;
  for (const auto& entry : kSystemTexts)
    if (entry.code == code) return std::string(entry.text);
  return std::nullopt;
}

// The arguments of the inserts, each pointer-sized as on the 64-bit original.
class Arguments {
 public:
  // One source is used: the array when there is one, else the list. With neither, At has nothing
  // to give and an insert fails.
  Arguments(va_list* list, const DWORD_PTR* array) : list_(list), array_(array) {}
  // Inserts are numbered from 1, so a number below 1 must not be passed. Neither source knows its
  // length: the caller has to supply as many values as the highest insert used in the message.
  std::optional<DWORD_PTR> At(int number) {
    if (array_) return array_[number - 1];
    if (!list_) return std::nullopt;
    while (static_cast<int>(read_.size()) < number) read_.push_back(va_arg(*list_, DWORD_PTR));
    // A va_list can only be read forward, so the values passed on the way are kept. For "%2 %1"
    // the first insert reads two values and the second is answered from the kept ones, without
    // touching the list again.
    return read_[static_cast<size_t>(number - 1)];
  }

 private:
  // The caller's own list, advanced as values are read.
  va_list* list_;
  const DWORD_PTR* array_;
  std::vector<DWORD_PTR> read_;
};

// Prints one value by the printf conversion given in the message, without its "%": "04d" with the
// value 7 gives "0007". The result is limited to 511 characters by the buffer.
std::string Convert(const std::string& conversion, DWORD_PTR value) {
  const std::string format = "%" + conversion;
  char buffer[512];
  // The last letter decides how the value is read: "s" takes it as a pointer to text, anything
  // else as a number.
  const char last = conversion.empty() ? 's' : conversion.back();
  if (last == 's') {
    const char* text = reinterpret_cast<const char*>(value);
    // A null pointer prints as an empty text.
    std::snprintf(buffer, sizeof buffer, format.c_str(), text ? text : "");
  } else if (conversion.find("I64") != std::string::npos || conversion.find("ll") != std::string::npos) {
    std::string fixed = format;
    // "I64" is the Windows spelling of a 64-bit length, which the Linux printf writes as "ll":
    // "%I64d" becomes "%lld".
    if (auto at = fixed.find("I64"); at != std::string::npos) fixed.replace(at, 3, "ll");
    std::snprintf(buffer, sizeof buffer, fixed.c_str(), static_cast<long long>(value));
  } else {
    // Without a 64-bit length only the low 32 bits are printed, so 0xFFFFFFFF shows as -1 with "d"
    // and as FFFFFFFF with "X".
    std::snprintf(buffer, sizeof buffer, format.c_str(), static_cast<int>(value));
  }
  return buffer;
}

// Expands the escapes and inserts of a message; false when an insert has no
// argument to read.
bool Expand(const std::string& message, bool ignoreInserts, Arguments& args, std::string* out) {
  for (size_t i = 0; i < message.size(); ++i) {
    const char c = message[i];
    // A "%" as the very last character has nothing to escape and is copied as it is.
    if (c != '%' || i + 1 >= message.size()) {
      *out += c;
      continue;
    }
    const char next = message[++i];
    // Both characters are kept, also for "%n" and "%0", so the result is still a template that a
    // later call can expand with arguments.
    if (ignoreInserts) {
      *out += '%';
      *out += next;
      continue;
    }
    // "%0" ends the message here and drops what follows: "Navn: %0" before a line break gives
    // "Navn: " without the break, as a prompt needs.
    if (next == '0') return true;
    if (next == 'n') {
      *out += "\r\n";
      continue;
    }
    if (next < '1' || next > '9') {
      *out += next;  // %% %. %! and "% " stand for the character
      continue;
    }
    int number = next - '0';
    // A second digit belongs to the number, so inserts run from 1 to 99, and "%10" is insert ten,
    // not insert one followed by a zero.
    if (i + 1 < message.size() && message[i + 1] >= '0' && message[i + 1] <= '9') number = number * 10 + (message[++i] - '0');
    // An insert without a conversion of its own is a string.
    std::string conversion = "s";
    if (i + 1 < message.size() && message[i + 1] == '!') {
      // The index stands on the last digit, so the conversion starts two further on. In "%1!04d!"
      // it is 1, the closing mark is found at 6, and the three characters from 3 are "04d".
      // Without a closing mark the "!" stays in the message as plain text.
      const size_t close = message.find('!', i + 2);
      if (close != std::string::npos) {
        conversion = message.substr(i + 2, close - i - 2);
        // Left on the closing mark; the loop's own step moves past it.
        i = close;
      }
    }
    const auto value = args.At(number);
    // What was expanded so far stays in the output, so a caller must not use the text after false.
    if (!value) return false;
    *out += Convert(conversion, *value);
  }
  return true;
}

DWORD Deliver(const std::string& text, DWORD flags, LPSTR buffer, DWORD size) {
  if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    // With this flag the buffer argument is really the address of a pointer, which receives the
    // new block.
    auto* target = reinterpret_cast<LPSTR*>(buffer);
    if (!target) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    // The size is a minimum here, not a limit: a text of 10 characters takes 11 bytes with size 0
    // and 64 with size 64.
    const SIZE_T bytes = std::max<SIZE_T>(text.size() + 1, size);
    // Fixed memory gives a pointer that can be used without locking. The block belongs to the
    // caller, who releases it with LocalFree.
    auto* block = static_cast<char*>(LocalAlloc(LMEM_FIXED, bytes));
    if (!block) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
    std::memcpy(block, text.c_str(), text.size() + 1);
    *target = block;
    return static_cast<DWORD>(text.size());
  }
  // The terminator must fit as well, though the length returned leaves it out: 10 characters need
  // a size of 11. A text that does not fit is not cut; nothing is written.
  if (!buffer || size < text.size() + 1) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

}  // namespace

DWORD FormatMessage(DWORD flags, LPCVOID source, DWORD messageId, DWORD /*languageId*/, LPSTR buffer, DWORD size,
                    va_list* arguments) {
  std::string message;
  // The caller's string is tested first, so it wins when the system flag is set too; the message
  // number then plays no part.
  if (flags & FORMAT_MESSAGE_FROM_STRING) {
    if (!source) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    message = static_cast<const char*>(source);
  } else if (flags & FORMAT_MESSAGE_FROM_SYSTEM) {
    // Found by number alone; the language argument is not looked at.
    const auto text = SystemTextOf(messageId);
    if (!text) {
      SetLastError(ERROR_MR_MID_NOT_FOUND);
      return 0;
    }
    message = *text;
  } else {
    // A module is not searched for messages. Its flag counts only when neither a string nor the
    // system table was asked for, and then only picks the error code.
    SetLastError((flags & FORMAT_MESSAGE_FROM_HMODULE) ? ERROR_RESOURCE_TYPE_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return 0;
  }
  // With the array flag the argument pointer does not point to a va_list but to the first of the
  // pointer-sized values, hence the cast.
  const auto* array = (flags & FORMAT_MESSAGE_ARGUMENT_ARRAY) ? reinterpret_cast<const DWORD_PTR*>(arguments) : nullptr;
  // The list is passed on only when there is no array, since reading an array as a va_list would
  // give nonsense. A null argument pointer leaves both null.
  Arguments args(array ? nullptr : arguments, array);
  std::string text;
  // Some system texts hold inserts: 0x80030002 has a "%1", so asking for it without arguments
  // fails here unless FORMAT_MESSAGE_IGNORE_INSERTS is set. With that flag the arguments are never
  // read and may be null.
  if (!Expand(message, flags & FORMAT_MESSAGE_IGNORE_INSERTS, args, &text)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Deliver(text, flags, buffer, size);
}
