-- Tables of the catalogue database and of the admin database.
--
-- The engine's declared types are kept (SMALLINT for the 16-bit ids and
-- counts, INTEGER for the 32-bit ones, CHAR(n) at the sizes the programs
-- read); every text column compares without regard to case (COLLATE
-- NOCASE, which our client replaces by its Windows-1252 folding).
-- The owner of the catalogue tables is "zozazi"; SQLite has no owners, the
-- client drops the prefix ("zozazi.Info" reads table Info).
--
-- Unqualified columns: the programs name many columns without their table
-- in joined statements, and join Ref, BehTerm, BehGrp, Behav, BehFamAccess
-- and the busbar tables with NATURAL JOIN. A column name is therefore given
-- to one table only unless it is a join column: Ref has no nOrder, nType,
-- szValue or nIdTree; BehGrp shares only nIdBehGrp with Ref and BehTerm;
-- BusBarMec shares only IdMecanique with BusBar and BusBarLink.
--
-- Id ranges: the modular catalogue of Quenor holds catalogue 1, references
-- 1..999 and tree nodes 1..999; the enclosure ranges (Zelvor, Tessik IP4,
-- Tessik IP5, Tessik Plus) take catalogues 2..5, references from 1000 and
-- tree nodes from 1000 on, and fill the enclosure configuration tables.

-- @database catalogue

-- Version row, read at connection time ("SELECT szVersionAvecRevision FROM zozazi.Info").
CREATE TABLE Info (
  szVersion CHAR(10) COLLATE NOCASE,
  szVersionAvecRevision CHAR(10) COLLATE NOCASE NOT NULL,
  tsDate TIMESTAMP
);

CREATE TABLE Catalog (
  nIdCat SMALLINT NOT NULL PRIMARY KEY,
  szCatName CHAR(10) COLLATE NOCASE NOT NULL,
  szCatLabel CHAR(22) COLLATE NOCASE,
  fVersion REAL,
  szPaperCat CHAR(42) COLLATE NOCASE,
  lCatType INTEGER,
  szProviderName CHAR(16) COLLATE NOCASE,
  tsDate TIMESTAMP
);
CREATE UNIQUE INDEX CatalogIdx1 ON Catalog (szCatName);

CREATE TABLE Title (
  nIdTitle SMALLINT NOT NULL PRIMARY KEY,
  szTitleName CHAR(10) COLLATE NOCASE,
  szTitleLabel CHAR(22) COLLATE NOCASE
);

-- Catalogue tree: a node of level L (1..10) lists the references whose
-- nIdTree<L> is the node; a leaf may name one reference.
CREATE TABLE Tree (
  nIdTree INTEGER NOT NULL PRIMARY KEY,
  nIdParent INTEGER NOT NULL,
  nOrder SMALLINT NOT NULL DEFAULT 0,
  nLevel SMALLINT NOT NULL,
  szValue CHAR(30) COLLATE NOCASE,
  nIdTitle SMALLINT,
  szImageName CHAR(256) COLLATE NOCASE,
  nIdRef SMALLINT
);
CREATE INDEX TreeIdx1 ON Tree (nIdParent);
CREATE INDEX TreeIdx2 ON Tree (nIdParent, nOrder);

CREATE TABLE Symbol (
  nIdSymbol SMALLINT NOT NULL PRIMARY KEY,
  szSymMultiName CHAR(10) COLLATE NOCASE,
  szSymUniName CHAR(10) COLLATE NOCASE
);

CREATE TABLE Service (
  nIdService SMALLINT NOT NULL PRIMARY KEY,
  szServName CHAR(10) COLLATE NOCASE,
  szServLabel CHAR(42) COLLATE NOCASE,
  tStudy TIME,
  tMounting TIME,
  tWiring TIME,
  tInstall TIME,
  nMountingCost NUMERIC(10,2),
  nWiringCost NUMERIC(10,2)
);

CREATE TABLE Family (
  nIdFamily SMALLINT NOT NULL PRIMARY KEY,
  szFamilyName CHAR(42) COLLATE NOCASE
);

CREATE TABLE Categ (
  nIdCateg SMALLINT NOT NULL PRIMARY KEY,
  szCategName CHAR(10) COLLATE NOCASE,
  szCategLabel CHAR(42) COLLATE NOCASE
);

CREATE TABLE InfoProduit (
  nIdMessage SMALLINT NOT NULL PRIMARY KEY,
  szMessageLabel CHAR(256) COLLATE NOCASE
);

CREATE TABLE TechDocTree (
  nIdTechTree SMALLINT NOT NULL PRIMARY KEY,
  szTechFileName CHAR(80) COLLATE NOCASE
);

CREATE TABLE TechDoc (
  nIdTechDoc SMALLINT NOT NULL PRIMARY KEY,
  nDocType SMALLINT NOT NULL,
  szDocLabel CHAR(82) COLLATE NOCASE,
  szDocFileName CHAR(82) COLLATE NOCASE,
  szProviderName CHAR(16) COLLATE NOCASE
);

CREATE TABLE TechDocRef (
  nIdTechDoc SMALLINT NOT NULL,
  nIdRef SMALLINT NOT NULL,
  PRIMARY KEY (nIdTechDoc, nIdRef)
);

-- Behaviours. nNature: 1 product, 2 accessory; nType: the kind of device.
CREATE TABLE Behav (
  nIdBehav SMALLINT NOT NULL PRIMARY KEY,
  szBehavName CHAR(10) COLLATE NOCASE NOT NULL,
  szBehavLabel CHAR(42) COLLATE NOCASE,
  nNature SMALLINT,
  nType SMALLINT
);
CREATE UNIQUE INDEX BehavIdx1 ON Behav (szBehavName);

CREATE TABLE BehFam (
  nIdBehFam SMALLINT NOT NULL PRIMARY KEY,
  nIdBehMain SMALLINT NOT NULL,
  szBehFamName CHAR(20) COLLATE NOCASE
);

CREATE TABLE BehFamComp (
  nIdBehFam SMALLINT NOT NULL,
  nIdBehav SMALLINT NOT NULL,
  nQte SMALLINT NOT NULL,
  PRIMARY KEY (nIdBehFam, nIdBehav)
);

-- Rule types: 1 at most, 2 equal (mandatory), 3 at least; nSi > 0: the rule
-- holds only when its condition (nSiRuleType, nSiIdBehav1..5, nSiQte) does.
CREATE TABLE BehFamRule (
  nIdBehRule SMALLINT NOT NULL PRIMARY KEY,
  nIdBehFam SMALLINT NOT NULL,
  nRuleType SMALLINT NOT NULL,
  nIdBehav1 SMALLINT NOT NULL DEFAULT -1,
  nIdBehav2 SMALLINT NOT NULL DEFAULT -1,
  nIdBehav3 SMALLINT NOT NULL DEFAULT -1,
  nIdBehav4 SMALLINT NOT NULL DEFAULT -1,
  nIdBehav5 SMALLINT NOT NULL DEFAULT -1,
  nQte SMALLINT NOT NULL DEFAULT 0,
  nSi SMALLINT NOT NULL DEFAULT 0,
  nSiRuleType SMALLINT NOT NULL DEFAULT -1,
  nSiIdBehav1 SMALLINT NOT NULL DEFAULT -1,
  nSiIdBehav2 SMALLINT NOT NULL DEFAULT -1,
  nSiIdBehav3 SMALLINT NOT NULL DEFAULT -1,
  nSiIdBehav4 SMALLINT NOT NULL DEFAULT -1,
  nSiIdBehav5 SMALLINT NOT NULL DEFAULT -1,
  nSiQte SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX BehFamRuleIdx1 ON BehFamRule (nIdBehFam);

-- Accessories a behaviour family offers (nIdRef: the accessory).
CREATE TABLE BehFamAccess (
  nIdBehFam SMALLINT NOT NULL,
  nIdRef SMALLINT NOT NULL,
  PRIMARY KEY (nIdBehFam, nIdRef)
);
CREATE INDEX BehFamAccessIdx1 ON BehFamAccess (nIdBehFam);
CREATE INDEX BehFamAccessIdx2 ON BehFamAccess (nIdRef);

-- Behaviour groups: the terminals (behaviours in order) of a reference.
CREATE TABLE BehGrp (
  nIdBehGrp SMALLINT NOT NULL PRIMARY KEY,
  szBehGrpName CHAR(20) COLLATE NOCASE
);

CREATE TABLE BehTerm (
  nIdBehGrp SMALLINT NOT NULL,
  nIdBehav SMALLINT NOT NULL,
  nOrder SMALLINT NOT NULL,
  szTerminal CHAR(82) COLLATE NOCASE,
  PRIMARY KEY (nIdBehGrp, nOrder)
);

-- Sister references: the manufacturer-neutral article kinds; reference
-- groups are sets of them with the panel (label plate) names.
CREATE TABLE SisterRef (
  nIdSisterRef SMALLINT NOT NULL PRIMARY KEY,
  szSisterRefName CHAR(20) COLLATE NOCASE NOT NULL,
  szSisterRefLabel CHAR(82) COLLATE NOCASE
);
CREATE UNIQUE INDEX SisterRefIdx1 ON SisterRef (szSisterRefName);

-- nMountType bit 0x8000: the panel names are in RefGrpPanels.
CREATE TABLE RefGrp (
  nIdRefGrp SMALLINT NOT NULL PRIMARY KEY,
  nMountType SMALLINT NOT NULL DEFAULT 0,
  szPanelName CHAR(10) COLLATE NOCASE,
  nNbDMd SMALLINT NOT NULL DEFAULT 0
);

CREATE TABLE RefGrpPanels (
  nIdRefGrp SMALLINT NOT NULL,
  nOrder SMALLINT NOT NULL,
  szPanelName CHAR(10) COLLATE NOCASE,
  PRIMARY KEY (nIdRefGrp, nOrder)
);

-- One row per sister reference of a group; nNbRefsInGrp: rows of the group.
CREATE TABLE FindRefGrp (
  nIdRefGrp SMALLINT NOT NULL,
  nIdSisterRef SMALLINT NOT NULL,
  nNbRefsInGrp SMALLINT NOT NULL
);
CREATE INDEX FindRefGrpIdx1 ON FindRefGrp (nIdSisterRef);
CREATE INDEX FindRefGrpIdx2 ON FindRefGrp (nIdRefGrp);

-- Characteristic models, the cards (ordered model lists) and value tables.
-- lModelType: 1 long, 2 float, 8 float in fValue alone, 32 text, 128 short,
-- -1 double; nModelSpecialType: 256 one value, 2048 range, 4096 range with
-- step, 8192 two values and a list, 16384 list (szOther, ";" separated).
CREATE TABLE Model (
  nIdModel SMALLINT NOT NULL PRIMARY KEY,
  szModelName CHAR(22) COLLATE NOCASE NOT NULL,
  szModelLabel CHAR(82) COLLATE NOCASE,
  szUnitLabel CHAR(6) COLLATE NOCASE,
  nType SMALLINT NOT NULL DEFAULT 0,
  lModelType INTEGER NOT NULL,
  nModelSpecialType SMALLINT NOT NULL,
  szFormat CHAR(10) COLLATE NOCASE,
  szModelTable CHAR(16) COLLATE NOCASE NOT NULL
);
CREATE UNIQUE INDEX ModelIdx1 ON Model (szModelName);

CREATE TABLE CardOrder (
  nIdCard SMALLINT NOT NULL,
  nIdModel SMALLINT NOT NULL,
  nOrder SMALLINT NOT NULL,
  PRIMARY KEY (nIdCard, nIdModel)
);

CREATE TABLE DatLong_1 (
  nIdRef SMALLINT NOT NULL,
  nIdModel SMALLINT NOT NULL,
  lValue INTEGER,
  lValue1 INTEGER,
  lValue2 INTEGER,
  lValue3 INTEGER,
  szOther CHAR(132) COLLATE NOCASE,
  PRIMARY KEY (nIdRef, nIdModel)
);
CREATE INDEX DatLong_1Idx1 ON DatLong_1 (nIdModel);

CREATE TABLE DatFloat_1 (
  nIdRef SMALLINT NOT NULL,
  nIdModel SMALLINT NOT NULL,
  fValue REAL,
  fValue1 REAL,
  fValue2 REAL,
  fValue3 REAL,
  szOther CHAR(132) COLLATE NOCASE,
  PRIMARY KEY (nIdRef, nIdModel)
);
CREATE INDEX DatFloat_1Idx1 ON DatFloat_1 (nIdModel);

CREATE TABLE DatString_1 (
  nIdRef SMALLINT NOT NULL,
  nIdModel SMALLINT NOT NULL,
  szValue CHAR(82) COLLATE NOCASE,
  szValue1 CHAR(42) COLLATE NOCASE,
  szValue2 CHAR(42) COLLATE NOCASE,
  szValue3 CHAR(42) COLLATE NOCASE,
  szOther CHAR(132) COLLATE NOCASE,
  PRIMARY KEY (nIdRef, nIdModel)
);
CREATE INDEX DatString_1Idx1 ON DatString_1 (nIdModel);

CREATE TABLE DatShort_1 (
  nIdRef SMALLINT NOT NULL,
  nIdModel SMALLINT NOT NULL,
  nValue SMALLINT,
  nValue1 SMALLINT,
  nValue2 SMALLINT,
  nValue3 SMALLINT,
  szOther CHAR(132) COLLATE NOCASE,
  PRIMARY KEY (nIdRef, nIdModel)
);
CREATE INDEX DatShort_1Idx1 ON DatShort_1 (nIdModel);

CREATE TABLE DatDouble_1 (
  nIdRef SMALLINT NOT NULL,
  nIdModel SMALLINT NOT NULL,
  dValue DOUBLE,
  PRIMARY KEY (nIdRef, nIdModel)
);

-- References (articles). nRefType: type bits (16 bits; > 0 for articles
-- offered by the searches); names beginning with "_" are internal. nUnit:
-- what the article counts in, 0 pieces ("Stykk"), 1 metres ("Måler"),
-- 2 pairs ("Par"), 3 sets ("Spill").
CREATE TABLE Ref (
  nIdRef SMALLINT NOT NULL PRIMARY KEY,
  nIdCat SMALLINT NOT NULL,
  szRef CHAR(20) COLLATE NOCASE NOT NULL,
  szRefLabel CHAR(82) COLLATE NOCASE,
  szRefShortLabel CHAR(40) COLLATE NOCASE,
  szLocalRef CHAR(30) COLLATE NOCASE,
  nRefType SMALLINT NOT NULL DEFAULT 0,
  nUnit SMALLINT NOT NULL DEFAULT 0,
  nIdCard SMALLINT,
  lRefEanBase INTEGER,
  lRefEan INTEGER,
  nIdBehFamPro SMALLINT NOT NULL DEFAULT -1,
  nIdBehFamAccess SMALLINT NOT NULL DEFAULT -1,
  nIdBehGrp SMALLINT,
  nSalesPrice NUMERIC(10,2),
  nSalesPrice2 NUMERIC(10,2),
  nIdService SMALLINT,
  nIdFamily SMALLINT,
  nIdCateg SMALLINT,
  nIdMessage SMALLINT,
  szClass CHAR(20) COLLATE NOCASE,
  nNbPackage SMALLINT NOT NULL DEFAULT 1,
  nQtyInRef REAL NOT NULL DEFAULT 1,
  nIdSymbol SMALLINT NOT NULL DEFAULT -1,
  nIdRefSubst SMALLINT,
  nIdSisterRef SMALLINT NOT NULL DEFAULT -1,
  nIdTechTree SMALLINT,
  nCatalogPage SMALLINT NOT NULL DEFAULT 0,
  nNbHalfModules SMALLINT NOT NULL DEFAULT 0,
  nNbTermSteps SMALLINT NOT NULL DEFAULT 0,
  szImageFileName CHAR(30) COLLATE NOCASE,
  szDrawingFileName CHAR(30) COLLATE NOCASE,
  szPictureFileName CHAR(30) COLLATE NOCASE,
  nIdTree1 INTEGER,
  nIdTree2 INTEGER,
  nIdTree3 INTEGER,
  nIdTree4 INTEGER,
  nIdTree5 INTEGER,
  nIdTree6 INTEGER,
  nIdTree7 INTEGER,
  nIdTree8 INTEGER,
  nIdTree9 INTEGER,
  nIdTree10 INTEGER
);
CREATE UNIQUE INDEX RefIdx1 ON Ref (nIdCat, szRef);
CREATE INDEX RefIdx2 ON Ref (nIdBehFamPro);
CREATE INDEX RefIdx3 ON Ref (szRef);

-- Components of a composite reference.
CREATE TABLE RefComp (
  nIdRefParent SMALLINT NOT NULL,
  nIdRef SMALLINT NOT NULL,
  nQte SMALLINT NOT NULL,
  nOrder SMALLINT NOT NULL,
  PRIMARY KEY (nIdRefParent, nOrder)
);
CREATE INDEX RefCompIdx1 ON RefComp (nIdRef);

-- Busbar systems: busbars, mechanisms, the links between them and the
-- short-circuit rows of the internal supports. BrovaneUsed: bit set of the
-- enclosure kinds using the row (1, 2, 4).
CREATE TABLE BusBar (
  IdBusBar SMALLINT NOT NULL PRIMARY KEY,
  SysType SMALLINT NOT NULL,
  HeightBar SMALLINT NOT NULL,
  WidthBar SMALLINT NOT NULL,
  PoleNumber SMALLINT NOT NULL,
  BarByPole SMALLINT NOT NULL,
  Entraxe SMALLINT NOT NULL,
  Intensity SMALLINT NOT NULL,
  Panel CHAR(10) COLLATE NOCASE,
  BarType SMALLINT NOT NULL DEFAULT 0,
  BusBarMounting SMALLINT NOT NULL,
  BarMounting SMALLINT NOT NULL,
  BrovaneUsed SMALLINT NOT NULL
);

CREATE TABLE BusBarMec (
  IdMecanique SMALLINT NOT NULL PRIMARY KEY,
  IdRefMecanique SMALLINT,
  IdRefSupportInt SMALLINT,
  IdSupportInt SMALLINT,
  Mounting SMALLINT NOT NULL,
  nPosition SMALLINT NOT NULL,
  LargeurEnv CHAR(42) COLLATE NOCASE,
  ProfEnv CHAR(42) COLLATE NOCASE,
  LongueurBar SMALLINT NOT NULL,
  BusBarType SMALLINT NOT NULL DEFAULT 0
);

CREATE TABLE BusBarIcc (
  IdBusBarIcc SMALLINT NOT NULL PRIMARY KEY,
  IdSupportInt SMALLINT NOT NULL,
  Icc1 SMALLINT, Icc2 SMALLINT, Icc3 SMALLINT, Icc4 SMALLINT,
  Icc5 SMALLINT, Icc6 SMALLINT, Icc7 SMALLINT, Icc8 SMALLINT,
  DistIcc1 SMALLINT, DistIcc2 SMALLINT, DistIcc3 SMALLINT, DistIcc4 SMALLINT,
  DistIcc5 SMALLINT, DistIcc6 SMALLINT, DistIcc7 SMALLINT, DistIcc8 SMALLINT
);

CREATE TABLE BusBarLink (
  IdBusBar SMALLINT NOT NULL,
  IdMecanique SMALLINT NOT NULL,
  IdBusBarIcc SMALLINT,
  PRIMARY KEY (IdBusBar, IdMecanique)
);

-- Cables (CableStyle: 1 single wire, 2 multi-core, 3 single-core, 4 multi-core
-- with reduced neutral) and power sources.
CREATE TABLE Cable (
  szCableName CHAR(22) COLLATE NOCASE NOT NULL,
  szCableLabel CHAR(22) COLLATE NOCASE,
  CableStyle SMALLINT NOT NULL,
  CableTyp CHAR(22) COLLATE NOCASE NOT NULL,
  CableMaterial CHAR(22) COLLATE NOCASE NOT NULL,
  Insulator CHAR(32) COLLATE NOCASE,
  Sheath CHAR(22) COLLATE NOCASE,
  NbrWire INTEGER NOT NULL,
  WireSection REAL NOT NULL,
  NeutralWireSection REAL NOT NULL DEFAULT 0,
  PEWireSection REAL NOT NULL DEFAULT 0,
  IbCableBuried REAL,
  IbCable REAL,
  Numbering INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX CableIdx1 ON Cable (CableStyle, CableTyp, CableMaterial);

CREATE TABLE Source (
  TypeSource INTEGER NOT NULL,
  RegimeNeutre INTEGER NOT NULL,
  Reseau INTEGER NOT NULL,
  Tension INTEGER NOT NULL,
  Puissance REAL NOT NULL,
  UnitePuissance INTEGER NOT NULL,
  Intensite REAL NOT NULL
);

-- Enclosure configurations of the cabinet configurators; the enclosure
-- ranges fill them.
CREATE TABLE FamEnclosure (
  nIdEnclosureFamily SMALLINT NOT NULL PRIMARY KEY,
  nIdFamTovren SMALLINT,
  szFamLabel CHAR(42) COLLATE NOCASE,
  nTypSys SMALLINT NOT NULL,
  nIPMax SMALLINT NOT NULL,
  szImageFileName CHAR(30) COLLATE NOCASE
);

CREATE TABLE EnclosureConfig (
  nIdConf SMALLINT NOT NULL PRIMARY KEY,
  nIdEnclosureFamily SMALLINT NOT NULL,
  szConfLabel CHAR(42) COLLATE NOCASE,
  nIPBase SMALLINT,
  nIP1 SMALLINT,
  nIPMax SMALLINT,
  ProfondeurC INTEGER,
  nBehav1ForIPMax SMALLINT,
  nBehav2ForIPMax SMALLINT,
  nBehav3ForIPMax SMALLINT,
  nTypeMontageVignette SMALLINT NOT NULL DEFAULT -1
);

CREATE TABLE RefInConf (
  nIdConf SMALLINT NOT NULL,
  nPosInConf SMALLINT NOT NULL,
  nNbRows SMALLINT NOT NULL,
  nNbStepsByRow SMALLINT NOT NULL,
  nIdRef1pp SMALLINT, nIdRef1pt SMALLINT, nIdRef1sp SMALLINT,
  nIdRef2pp SMALLINT, nIdRef2pt SMALLINT, nIdRef2sp SMALLINT,
  PRIMARY KEY (nIdConf, nPosInConf)
);

CREATE TABLE SisterRefInConf (
  nIdRefC SMALLINT NOT NULL,
  nOrder SMALLINT NOT NULL,
  nIdRef SMALLINT NOT NULL,
  nIdGroup SMALLINT NOT NULL,
  PRIMARY KEY (nIdRefC, nOrder)
);

-- Terminal blocks assistant: functions, ranges, supports and their trees.
CREATE TABLE UtFonction (
  nIdFonction SMALLINT NOT NULL PRIMARY KEY,
  szName CHAR(52) COLLATE NOCASE,
  szLabel CHAR(52) COLLATE NOCASE
);

CREATE TABLE UtGamme (
  nIdGamme SMALLINT NOT NULL PRIMARY KEY,
  szName CHAR(52) COLLATE NOCASE,
  szLabel CHAR(52) COLLATE NOCASE,
  szImageFileName CHAR(30) COLLATE NOCASE
);

CREATE TABLE UtSupport (
  nIdSupport SMALLINT NOT NULL PRIMARY KEY,
  szName CHAR(52) COLLATE NOCASE,
  szLabel CHAR(52) COLLATE NOCASE,
  nOrder SMALLINT NOT NULL DEFAULT 0
);

CREATE TABLE UtGammeFonction (
  nIdGamme SMALLINT NOT NULL,
  nIdFonction SMALLINT NOT NULL,
  nNbUnit SMALLINT,
  PRIMARY KEY (nIdGamme, nIdFonction)
);

CREATE TABLE UtGammeSupport (
  nIdGamme SMALLINT NOT NULL,
  nIdSupport SMALLINT NOT NULL,
  PRIMARY KEY (nIdGamme, nIdSupport)
);

CREATE TABLE UtTreeGamme (
  nIdTreeGamme SMALLINT NOT NULL PRIMARY KEY,
  nIdTreeParentGamme SMALLINT NOT NULL,
  szLabel CHAR(52) COLLATE NOCASE,
  nIdGamme SMALLINT NOT NULL DEFAULT -1,
  nOrder SMALLINT NOT NULL DEFAULT 0
);

CREATE TABLE UtTreeFonction (
  nIdTreeFonction SMALLINT NOT NULL PRIMARY KEY,
  nIdParentTreeFonction SMALLINT NOT NULL,
  szLabel CHAR(52) COLLATE NOCASE,
  nOrder SMALLINT NOT NULL DEFAULT 0,
  nIdFonction SMALLINT NOT NULL DEFAULT -1
);

-- Meter panels: grid operators, their agencies and localities.
CREATE TABLE Agency (
  nIdAgency SMALLINT NOT NULL PRIMARY KEY,
  szAgencyName CHAR(52) COLLATE NOCASE,
  szAgencyLocality CHAR(52) COLLATE NOCASE
);

CREATE TABLE VNB (
  nIdVNB SMALLINT NOT NULL PRIMARY KEY,
  szVNBName CHAR(82) COLLATE NOCASE,
  szRegionName CHAR(52) COLLATE NOCASE,
  szTabFile CHAR(52) COLLATE NOCASE,
  szBMPFile CHAR(12) COLLATE NOCASE,
  szDrawingFile CHAR(52) COLLATE NOCASE,
  szBehavVDI CHAR(10) COLLATE NOCASE,
  nIdAgency SMALLINT
);

CREATE TABLE locality (
  nIdLocality SMALLINT NOT NULL PRIMARY KEY,
  szLocalityName CHAR(52) COLLATE NOCASE,
  szLocalityPostCode INTEGER
);

CREATE TABLE VNBlocality (
  nIdVNB SMALLINT NOT NULL,
  nIdLocality SMALLINT NOT NULL,
  PRIMARY KEY (nIdVNB, nIdLocality)
);

-- @database admin

-- Companies: the providers of the user catalogue (ids 1..99; nMisc parity
-- selects the provider lists).
CREATE TABLE Company (
  nIdCompany SMALLINT NOT NULL PRIMARY KEY,
  szShortCompanyName CHAR(42) COLLATE NOCASE NOT NULL,
  szCompanyName CHAR(42) COLLATE NOCASE,
  nMisc SMALLINT NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX CompanyIdx1 ON Company (szShortCompanyName);

-- Function and family tree of the user catalogue.
CREATE TABLE Tree (
  nIdTree SMALLINT NOT NULL PRIMARY KEY,
  nIdParent SMALLINT NOT NULL,
  nOrder SMALLINT NOT NULL DEFAULT 0,
  szValue CHAR(30) COLLATE NOCASE
);
CREATE INDEX TreeIdx1 ON Tree (nIdParent);

CREATE TABLE ProductFamily (
  nIdProductFamily SMALLINT NOT NULL PRIMARY KEY,
  szProductFamilyName CHAR(42) COLLATE NOCASE
);

CREATE TABLE Categ (
  nIdCateg SMALLINT NOT NULL PRIMARY KEY,
  szCategName CHAR(10) COLLATE NOCASE,
  szCategLabel CHAR(42) COLLATE NOCASE
);

CREATE TABLE Service (
  nIdService SMALLINT NOT NULL PRIMARY KEY,
  szServName CHAR(10) COLLATE NOCASE,
  szServLabel CHAR(42) COLLATE NOCASE,
  tStudyQuenor TIME,
  tMountingQuenor TIME,
  tWiringQuenor TIME,
  tInstallQuenor TIME,
  dMountingCostQuenor NUMERIC(10,2),
  dWiringCostQuenor NUMERIC(10,2)
);

-- Sister references, by name the link to the manufacturer catalogue's.
CREATE TABLE SisterRef (
  nIdSisterRef SMALLINT NOT NULL PRIMARY KEY,
  szSisterRefName CHAR(20) COLLATE NOCASE NOT NULL
);

-- User-catalogue articles. nRefType: 32 type bits (kinds in bits 16..24);
-- nFlags bit 1: the article belongs to the user.
CREATE TABLE Ref (
  nIdRef SMALLINT NOT NULL PRIMARY KEY,
  nRefType INTEGER NOT NULL DEFAULT 0,
  szRef CHAR(20) COLLATE NOCASE NOT NULL,
  szRefLabel CHAR(82) COLLATE NOCASE,
  szLocalRef CHAR(30) COLLATE NOCASE,
  nIdProvider SMALLINT NOT NULL,
  nIdFunction SMALLINT NOT NULL DEFAULT -1,
  nIdFamily SMALLINT NOT NULL DEFAULT -1,
  lRefEanBase INTEGER,
  lRefEan INTEGER,
  nIdService SMALLINT,
  nIdProductFamily SMALLINT,
  nIdProductClass SMALLINT,
  nIdCateg SMALLINT,
  nIdSisterRef SMALLINT NOT NULL DEFAULT -1,
  dPriceA NUMERIC(10,2),
  dPriceB NUMERIC(10,2),
  nFlags SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX RefIdx1 ON Ref (nIdProvider, szRef);

CREATE TABLE Macro (
  nIdMacro SMALLINT NOT NULL PRIMARY KEY,
  szMacroName CHAR(16) COLLATE NOCASE NOT NULL,
  szMacroLabel CHAR(82) COLLATE NOCASE
);

CREATE TABLE MacroGrp (
  nIdMacroGrp SMALLINT NOT NULL PRIMARY KEY,
  nIdMacro SMALLINT NOT NULL,
  nIdMacroComp SMALLINT NOT NULL,
  nIdMainRef SMALLINT NOT NULL,
  nQte SMALLINT NOT NULL DEFAULT 1
);
CREATE INDEX MacroGrpIdx1 ON MacroGrp (nIdMacro);

CREATE TABLE MacroComp (
  nIdMacroComp SMALLINT NOT NULL,
  nIdRef SMALLINT NOT NULL,
  nQte SMALLINT NOT NULL DEFAULT 1,
  PRIMARY KEY (nIdMacroComp, nIdRef)
);
CREATE INDEX MacroCompIdx1 ON MacroComp (nIdRef);
