#pragma once
// Identifiers of the framework's test application.
#define IDR_TESTMAIN 100
#define IDR_TESTGRAPH 101
// The test tool's payload command: its two points, to the document.
#define ID_TEST_POINTS 50001
// A payload command that the document and the bars' frame record.
#define ID_TEST_PAYLOAD 50002
#ifndef ID_FILE_NEW
#define ID_FILE_NEW 0xE100
#endif
#ifndef ID_FILE_PRINT_SETUP
#define ID_FILE_PRINT_SETUP 0xE106
#endif
