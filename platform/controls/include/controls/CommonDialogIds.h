#pragma once
// The standard control ids of the common dialogs' templates and the
// templates' ordinals, as the original defines them. A caller's own
// template keeps these ids for the controls the dialog fills and reads.
// Plain #defines only: the resource scripts include this file.

// Push buttons.
#define psh1 0x0400
#define psh2 0x0401
#define psh3 0x0402
#define psh4 0x0403
#define psh5 0x0404
#define psh6 0x0405
#define psh7 0x0406
#define psh8 0x0407
#define psh9 0x0408
#define psh10 0x0409
#define psh11 0x040A
#define psh12 0x040B
#define psh13 0x040C
#define psh14 0x040D
#define psh15 0x040E
#define psh16 0x040F
#define pshHelp psh15

// Check boxes.
#define chx1 0x0410
#define chx2 0x0411
#define chx3 0x0412
#define chx4 0x0413
#define chx5 0x0414
#define chx6 0x0415
#define chx7 0x0416
#define chx8 0x0417
#define chx9 0x0418
#define chx10 0x0419
#define chx11 0x041A
#define chx12 0x041B
#define chx13 0x041C
#define chx14 0x041D
#define chx15 0x041E
#define chx16 0x041F

// Radio buttons.
#define rad1 0x0420
#define rad2 0x0421
#define rad3 0x0422
#define rad4 0x0423
#define rad5 0x0424
#define rad6 0x0425
#define rad7 0x0426
#define rad8 0x0427
#define rad9 0x0428
#define rad10 0x0429
#define rad11 0x042A
#define rad12 0x042B
#define rad13 0x042C
#define rad14 0x042D
#define rad15 0x042E
#define rad16 0x042F

// Group boxes, frames, rectangles, icons.
#define grp1 0x0430
#define grp2 0x0431
#define grp3 0x0432
#define grp4 0x0433

#define frm1 0x0434
#define frm2 0x0435
#define frm3 0x0436
#define frm4 0x0437

#define rct1 0x0438
#define rct2 0x0439
#define rct3 0x043A
#define rct4 0x043B

#define ico1 0x043C
#define ico2 0x043D
#define ico3 0x043E
#define ico4 0x043F

// Static texts.
#define stc1 0x0440
#define stc2 0x0441
#define stc3 0x0442
#define stc4 0x0443
#define stc5 0x0444
#define stc6 0x0445
#define stc7 0x0446
#define stc8 0x0447
#define stc9 0x0448
#define stc10 0x0449
#define stc11 0x044A
#define stc12 0x044B
#define stc13 0x044C
#define stc14 0x044D
#define stc15 0x044E
#define stc16 0x044F
#define stc17 0x0450
#define stc18 0x0451
#define stc19 0x0452
#define stc20 0x0453
#define stc21 0x0454
#define stc22 0x0455
#define stc23 0x0456
#define stc24 0x0457
#define stc25 0x0458
#define stc26 0x0459
#define stc27 0x045A
#define stc28 0x045B
#define stc29 0x045C
#define stc30 0x045D
#define stc31 0x045E
#define stc32 0x045F

// List boxes.
#define lst1 0x0460
#define lst2 0x0461
#define lst3 0x0462
#define lst4 0x0463
#define lst5 0x0464
#define lst6 0x0465
#define lst7 0x0466
#define lst8 0x0467
#define lst9 0x0468
#define lst10 0x0469
#define lst11 0x046A
#define lst12 0x046B
#define lst13 0x046C
#define lst14 0x046D
#define lst15 0x046E
#define lst16 0x046F

// Combo boxes.
#define cmb1 0x0470
#define cmb2 0x0471
#define cmb3 0x0472
#define cmb4 0x0473
#define cmb5 0x0474
#define cmb6 0x0475
#define cmb7 0x0476
#define cmb8 0x0477
#define cmb9 0x0478
#define cmb10 0x0479
#define cmb11 0x047A
#define cmb12 0x047B
#define cmb13 0x047C
#define cmb14 0x047D
#define cmb15 0x047E
#define cmb16 0x047F

// Edit controls.
#define edt1 0x0480
#define edt2 0x0481
#define edt3 0x0482
#define edt4 0x0483
#define edt5 0x0484
#define edt6 0x0485
#define edt7 0x0486
#define edt8 0x0487
#define edt9 0x0488
#define edt10 0x0489
#define edt11 0x048A
#define edt12 0x048B
#define edt13 0x048C
#define edt14 0x048D
#define edt15 0x048E
#define edt16 0x048F

// Scroll bars.
#define scr1 0x0490
#define scr2 0x0491
#define scr3 0x0492
#define scr4 0x0493
#define scr5 0x0494
#define scr6 0x0495
#define scr7 0x0496
#define scr8 0x0497

#define ctl1 0x04A0

// The template ordinals (resource ids of type DIALOG in the layer's module).
#define FILEOPENORD 1536
#define MULTIFILEOPENORD 1537
#define PRINTDLGORD 1538
#define PRNSETUPDLGORD 1539
#define FINDDLGORD 1540
#define REPLACEDLGORD 1541
#define FONTDLGORD 1543
#define FORMATDLGORD31 1544
#define FORMATDLGORD30 1545
#define PAGESETUPDLGORD 1546
#define NEWFILEOPENORD 1547
#define DLG_COLOR 10
// The folder browser's template (the layer's own; the original's is private).
#define BROWSEFOLDERORD 1560
#define IDC_BROWSE_TREE 0x3741
#define IDC_BROWSE_TITLE 0x3742
#define IDC_BROWSE_STATUS 0x3743
#define IDC_BROWSE_EDIT 0x3744

// The colour dialog's controls.
#define COLOR_HUESCROLL 700
#define COLOR_SATSCROLL 701
#define COLOR_LUMSCROLL 702
#define COLOR_HUE 703
#define COLOR_SAT 704
#define COLOR_LUM 705
#define COLOR_RED 706
#define COLOR_GREEN 707
#define COLOR_BLUE 708
#define COLOR_CURRENT 709
#define COLOR_RAINBOW 710
#define COLOR_SAVE 711
#define COLOR_ADD 712
#define COLOR_SOLID 713
#define COLOR_TUNE 714
#define COLOR_SCHEMES 715
#define COLOR_ELEMENT 716
#define COLOR_SAMPLES 717
#define COLOR_PALETTE 718
#define COLOR_MIX 719
#define COLOR_BOX1 720
#define COLOR_CUSTOM1 721
#define COLOR_HUEACCEL 723
#define COLOR_SATACCEL 724
#define COLOR_LUMACCEL 725
#define COLOR_REDACCEL 726
#define COLOR_GREENACCEL 727
#define COLOR_BLUEACCEL 728
#define COLOR_SOLID_LEFT 730
#define COLOR_SOLID_RIGHT 731
