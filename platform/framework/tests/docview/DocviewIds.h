#pragma once
// Resource and command ids of the document tests (read by the resource
// compiler too: object-like #defines only).
#define IDR_TESTDOC 300
#define IDR_SHORTDOC 301
#define ID_TEST_MARK 33000
#define ID_TEST_NOHANDLER 33001
#define ID_TEST_PAYLOAD 33002
