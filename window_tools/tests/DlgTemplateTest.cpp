// The dialog template reader: both binary forms as the resource compiler
// and the original write them (class and title ordinals, creation data),
// a template of the resources, and damaged templates.
#include <afxwin.h>

#include <gtest/gtest.h>

#include "ostrel/DlgTemplate.h"
#include "win32/ByteIO.h"

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void Text(tv::ByteWriter& w, const std::string& text) {
  for (char c : text) w.U16(std::uint8_t(c));
  w.U16(0);
}
void Ordinal(tv::ByteWriter& w, std::uint16_t ordinal) {
  w.U16(0xFFFF);
  w.U16(ordinal);
}
void Align(Bytes& bytes) {
  while (bytes.size() % 4) bytes.push_back(0);
}

// A template of three controls: a button by class ordinal with a text, a
// static by class name with a title ordinal, an edit with creation data.
Bytes Template(bool extended) {
  Bytes bytes;
  tv::ByteWriter w(bytes);
  const std::uint32_t style = DS_SETFONT | WS_POPUP | WS_CAPTION;
  if (extended) {
    w.U16(1), w.U16(0xFFFF), w.U32(77), w.U32(WS_EX_TOOLWINDOW), w.U32(style);
  } else {
    w.U32(style), w.U32(WS_EX_TOOLWINDOW);
  }
  w.U16(3), w.U16(1), w.U16(2), w.U16(200), w.U16(100);
  w.U16(0);                // no menu
  Ordinal(w, 0x7F00);      // a class ordinal
  Text(w, "Tavle\xE6");    // the title, with a Norwegian letter
  w.U16(8);
  if (extended) w.U16(400), w.U8(0), w.U8(1);
  Text(w, "MS Sans Serif");
  struct Control {
    std::uint32_t style;
    std::uint16_t id;
    int classOrdinal;
    std::string className;
    int titleOrdinal;
    std::string title;
    Bytes data;
  };
  const Control controls[] = {
      {BS_PUSHBUTTON | WS_VISIBLE, 1, 0x80, "", 0, "OK", {}},
      {SS_LEFT | WS_VISIBLE, 101, 0, "Static", 300, "", {}},
      {ES_LEFT | WS_VISIBLE, 102, 0x81, "", 0, "", {1, 2, 3, 4, 5}},
  };
  short x = 5;
  for (const Control& c : controls) {
    Align(bytes);
    if (extended) {
      w.U32(0), w.U32(0), w.U32(c.style);
    } else {
      w.U32(c.style), w.U32(0);
    }
    w.U16(std::uint16_t(x)), w.U16(6), w.U16(40), w.U16(12);
    x += 50;
    if (extended)
      w.U32(c.id);
    else
      w.U16(c.id);
    if (c.classOrdinal)
      Ordinal(w, std::uint16_t(c.classOrdinal));
    else
      Text(w, c.className);
    if (c.titleOrdinal)
      Ordinal(w, std::uint16_t(c.titleOrdinal));
    else
      Text(w, c.title);
    // The standard form counts the size word in the size.
    if (c.data.empty()) {
      w.U16(0);
    } else {
      w.U16(std::uint16_t(c.data.size() + (extended ? 0 : 2)));
      for (std::uint8_t b : c.data) w.U8(b);
    }
  }
  return bytes;
}

}  // namespace

TEST(DlgTemplate, BothFormsGiveTheHeaderAndTheControls) {
  for (bool extended : {false, true}) {
    SCOPED_TRACE(extended ? "extended" : "standard");
    const Bytes bytes = Template(extended);
    CDlgTemplate t(bytes.data(), bytes.size());
    ASSERT_FALSE(t.IsEmpty());
    EXPECT_EQ(t.m_dwStyle, DWORD(DS_SETFONT | WS_POPUP | WS_CAPTION));
    EXPECT_EQ(t.m_dwExtendedStyle, DWORD(WS_EX_TOOLWINDOW));
    EXPECT_EQ(t.m_cx, 200);
    EXPECT_EQ(t.m_cy, 100);
    EXPECT_STREQ(t.m_strTitle, "Tavle\xE6");
    ASSERT_EQ(t.GetControlCount(), 3);
    const SDlgItemTemplate* ok = t.GetControlOnPos(0);
    EXPECT_STREQ(ok->strClass, "Button");
    EXPECT_STREQ(ok->strText, "OK");
    EXPECT_EQ(ok->dwTextID, 0u);
    EXPECT_EQ(ok->id, 1);
    EXPECT_EQ(ok->x, 5);
    const SDlgItemTemplate* label = t.GetControlOnID(101);
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->strClass, "Static");
    EXPECT_STREQ(label->strText, "");
    EXPECT_EQ(label->dwTextID, 300u);
    const SDlgItemTemplate* edit = t.GetControlOnPos(2);
    EXPECT_STREQ(edit->strClass, "Edit");
    EXPECT_EQ(edit->creationData, (std::vector<BYTE>{5, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(t.GetControlOnPos(3), nullptr);
    EXPECT_EQ(t.GetControlOnID(999), nullptr);
  }
}

TEST(DlgTemplate, AnUnknownClassOrdinalLeavesTheClassEmpty) {
  Bytes bytes = Template(false);
  // The first control's class ordinal 0x80 becomes 0x90.
  for (size_t i = 0; i + 3 < bytes.size(); ++i)
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xFF && bytes[i + 2] == 0x80) {
      bytes[i + 2] = 0x90;
      break;
    }
  CDlgTemplate t(bytes.data(), bytes.size());
  ASSERT_EQ(t.GetControlCount(), 3);
  EXPECT_STREQ(t.GetControlOnPos(0)->strClass, "");
}

TEST(DlgTemplate, ATemplateOfTheResourcesAsTheCompilerWroteIt) {
  CDlgTemplate t(27800);
  ASSERT_FALSE(t.IsEmpty());
  EXPECT_STREQ(t.m_strTitle, "Innstillinger");
  EXPECT_EQ(t.m_cx, 220);
  ASSERT_EQ(t.GetControlCount(), 4);
  const SDlgItemTemplate* placeholder = t.GetControlOnID(16522);
  ASSERT_NE(placeholder, nullptr);
  EXPECT_STREQ(placeholder->strClass, "Static");
  EXPECT_EQ(placeholder->cx, 150);
  EXPECT_STREQ(t.GetControlOnID(IDOK)->strClass, "Button");
  EXPECT_STREQ(t.GetControlOnID(27810)->strText, "Velg tavlen i listen");
}

TEST(DlgTemplate, AMissingResourceIsEmpty) {
  CDlgTemplate t(27899);
  EXPECT_TRUE(t.IsEmpty());
  EXPECT_EQ(t.GetControlCount(), 0);
  EXPECT_EQ(t.GetControlOnPos(0), nullptr);
}

// Cut anywhere, or with a count beyond its controls, a template reads as
// empty: no controls, and nothing read past its end.
TEST(DlgTemplate, ADamagedTemplateIsEmpty) {
  for (bool extended : {false, true}) {
    const Bytes whole = Template(extended);
    for (size_t size = 0; size < whole.size(); ++size) {
      const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(size));
      CDlgTemplate t(cut.data(), cut.size());
      EXPECT_TRUE(t.IsEmpty()) << size;
      EXPECT_EQ(t.GetControlCount(), 0) << size;
    }
    Bytes counted = whole;
    counted[extended ? 16 : 8] = 9;
    CDlgTemplate t(counted.data(), counted.size());
    EXPECT_EQ(t.GetControlCount(), 0);
    // A string without its end.
    Bytes unterminated = whole;
    unterminated.resize(extended ? 30 : 22);
    std::fill(unterminated.begin() + 20, unterminated.end(), 'A');
    CDlgTemplate u(unterminated.data(), unterminated.size());
    EXPECT_TRUE(u.IsEmpty());
  }
  CDlgTemplate none(nullptr, 100);
  EXPECT_TRUE(none.IsEmpty());
}
