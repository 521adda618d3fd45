-- The sample catalogue of the maker Quenor: modular devices (catalogue 1,
-- "Quenor"), its busbar systems, cables and sources, and the admin database
-- with companies, a user catalogue and macros. Texts are UTF-8; dbload
-- converts them to Windows-1252. The catalogue tree's top nodes have parent
-- 0 and level 1 (they are the nodes of Ref.nIdTree1).
--
-- The enclosure ranges (Zelvor, Tessik IP4, Tessik IP5, Tessik Plus) take
-- references 1005 and up (the planner's devices take 1000..1004), tree
-- nodes 1000 and up, titles 20 and up, behaviour families, sister
-- references and reference groups 100 and up; their configurations fill
-- the enclosure configuration tables (EnclosureConfig, RefInConf,
-- SisterRefInConf) further down, after FamEnclosure.

-- @database catalogue

INSERT INTO Info (szVersion, szVersionAvecRevision, tsDate) VALUES ('5.2', '5.2.07', '2026-11-02 08:00:00');

INSERT INTO Catalog VALUES (1, 'Quenor', 'Quenor Modulær', 5.2, 'Quenor hovedkatalog 2026/2027', 1, 'Quenor', '2026-11-02 08:00:00');

INSERT INTO Title VALUES (1, 'FUNK', 'Funksjon');
INSERT INTO Title VALUES (2, 'SERIE', 'Serie');
INSERT INTO Title VALUES (3, 'MERKE', 'Merkestrøm');

-- Catalogue tree. Level 1: functions; level 2: series; level 3: ratings (leaves).
INSERT INTO Tree VALUES (10, 0, 1, 1, 'Automatsikringer', 1, 'tre_vern.bmp', NULL);
INSERT INTO Tree VALUES (20, 0, 2, 1, 'Jordfeilbrytere', 1, 'tre_jordfeil.bmp', NULL);
INSERT INTO Tree VALUES (30, 0, 3, 1, 'Kontaktorer', 1, 'tre_kontaktor.bmp', NULL);
INSERT INTO Tree VALUES (40, 0, 4, 1, 'Rekkeklemmer', 1, 'tre_klemmer.bmp', NULL);
INSERT INTO Tree VALUES (50, 0, 5, 1, 'Kamskinner', 1, 'tre_skinner.bmp', NULL);
INSERT INTO Tree VALUES (60, 0, 6, 1, 'Blindlokk', 1, 'tre_lokk.bmp', NULL);
INSERT INTO Tree VALUES (70, 0, 7, 1, 'Kabelkanaler', 1, 'tre_kanal.bmp', NULL);
INSERT INTO Tree VALUES (80, 0, 8, 1, 'Tilbehør', 1, 'tre_tilbehor.bmp', NULL);
INSERT INTO Tree VALUES (11, 10, 1, 2, 'Q60 1-polet', 2, NULL, NULL);
INSERT INTO Tree VALUES (12, 10, 2, 2, 'Q60 3-polet', 2, NULL, NULL);
INSERT INTO Tree VALUES (13, 10, 3, 2, 'Q60 sett', 2, NULL, NULL);
INSERT INTO Tree VALUES (21, 20, 1, 2, 'QR 2-polet', 2, NULL, NULL);
INSERT INTO Tree VALUES (22, 20, 2, 2, 'QR 4-polet', 2, NULL, NULL);
INSERT INTO Tree VALUES (31, 30, 1, 2, 'QK 4-polet', 2, NULL, NULL);
INSERT INTO Tree VALUES (41, 40, 1, 2, 'QT skrueklemmer', 2, NULL, NULL);
INSERT INTO Tree VALUES (51, 50, 1, 2, 'QS kamskinner', 2, NULL, NULL);
INSERT INTO Tree VALUES (52, 50, 2, 2, 'QS skinnesystem', 2, NULL, NULL);
INSERT INTO Tree VALUES (61, 60, 1, 2, 'QL blindlokk', 2, NULL, NULL);
INSERT INTO Tree VALUES (71, 70, 1, 2, 'QD kanaler', 2, NULL, NULL);
INSERT INTO Tree VALUES (81, 80, 1, 2, 'For automatsikringer', 2, NULL, NULL);
INSERT INTO Tree VALUES (82, 80, 2, 2, 'For kontaktorer', 2, NULL, NULL);
INSERT INTO Tree VALUES (83, 80, 3, 2, 'For rekkeklemmer og skinner', 2, NULL, NULL);
INSERT INTO Tree VALUES (111, 11, 1, 3, '10 A', 3, NULL, 1);
INSERT INTO Tree VALUES (112, 11, 2, 3, '16 A', 3, NULL, NULL);
INSERT INTO Tree VALUES (121, 12, 1, 3, '16 A', 3, NULL, 4);
INSERT INTO Tree VALUES (122, 12, 2, 3, '32 A', 3, NULL, 5);

INSERT INTO Symbol VALUES (1, 'QDISJ1M', 'QDISJ1U');
INSERT INTO Symbol VALUES (2, 'QDISJ3M', 'QDISJ3U');
INSERT INTO Symbol VALUES (3, 'QDIFF2M', 'QDIFF2U');
INSERT INTO Symbol VALUES (4, 'QDIFF4M', 'QDIFF4U');
INSERT INTO Symbol VALUES (5, 'QCONT4M', 'QCONT4U');
INSERT INTO Symbol VALUES (6, 'QAUXM', 'QAUXU');

INSERT INTO Service VALUES (1, 'MODUL', 'Montering av modulært utstyr', '00:05:00', '00:03:00', '00:04:00', '00:02:00', 45.00, 60.00);
INSERT INTO Service VALUES (2, 'KLEMME', 'Montering av rekkeklemmer', '00:01:00', '00:00:30', '00:01:30', '00:00:30', 12.50, 20.00);
INSERT INTO Service VALUES (3, 'KANAL', 'Montering av kabelkanal', '00:02:00', '00:06:00', '00:00:00', '00:03:00', 85.00, 0.00);

INSERT INTO Family VALUES (1, 'Vern');
INSERT INTO Family VALUES (2, 'Styring');
INSERT INTO Family VALUES (3, 'Tilkobling');
INSERT INTO Family VALUES (4, 'Installasjonsmateriell');

INSERT INTO Categ VALUES (1, 'VERN', 'Vern og sikringer');
INSERT INTO Categ VALUES (2, 'STYRING', 'Styring og kontroll');
INSERT INTO Categ VALUES (3, 'KLEMMER', 'Klemmer og skinner');
INSERT INTO Categ VALUES (4, 'MEKANIKK', 'Mekanikk og føringsveier');

INSERT INTO InfoProduit VALUES (1, 'Leveres med merkeskilt. Monteres på DIN-skinne 35 mm.');
INSERT INTO InfoProduit VALUES (2, 'Utgått modell: bruk Q60C16-1.');

INSERT INTO TechDocTree VALUES (1, 'q60.htm');
INSERT INTO TechDocTree VALUES (2, '');
INSERT INTO TechDoc VALUES (1, 1, 'Datablad Q60 automatsikringer', 'q60_datablad.pdf', 'Quenor');
INSERT INTO TechDoc VALUES (2, 2, 'Monteringsanvisning QR jordfeilbrytere', 'qr_montering.pdf', 'Quenor');
INSERT INTO TechDoc VALUES (3, 1, 'Datablad QK kontaktorer', 'qk_datablad.pdf', 'Quenor');
INSERT INTO TechDocRef VALUES (1, 1);
INSERT INTO TechDocRef VALUES (1, 2);
INSERT INTO TechDocRef VALUES (1, 4);
INSERT INTO TechDocRef VALUES (2, 6);
INSERT INTO TechDocRef VALUES (3, 8);

-- Behaviours: nNature 1 product, 2 accessory.
INSERT INTO Behav VALUES (1, 'DISJ', 'Automatsikring', 1, 2);
INSERT INTO Behav VALUES (2, 'DIFF', 'Jordfeilbryter', 1, 3);
INSERT INTO Behav VALUES (3, 'CONT', 'Kontaktor', 1, 4);
INSERT INTO Behav VALUES (4, 'BORNE', 'Rekkeklemme', 1, 106);
INSERT INTO Behav VALUES (5, '-BusBar', 'Kamskinne', 1, 60);
INSERT INTO Behav VALUES (6, 'OBTUR', 'Blindlokk', 1, 70);
INSERT INTO Behav VALUES (7, 'KANAL', 'Kabelkanal', 1, 80);
INSERT INTO Behav VALUES (8, 'AUX', 'Hjelpekontakt', 2, 103);
INSERT INTO Behav VALUES (9, 'SIGNAL', 'Alarmkontakt', 2, 103);
INSERT INTO Behav VALUES (10, 'UTLOSER', 'Arbeidsstrømutløser', 2, 104);
INSERT INTO Behav VALUES (11, 'ENDEPL', 'Endeplate', 2, 105);
INSERT INTO Behav VALUES (12, 'ENDEKAP', 'Endekappe for kamskinne', 2, 105);
INSERT INTO Behav VALUES (13, 'SPOLE', 'Spole', 1, 1);
INSERT INTO Behav VALUES (14, 'JORD', 'Jordklemme', 1, 106);
INSERT INTO Behav VALUES (15, 'PlaCablH', 'Kabelplate horisontal', 2, 120);
INSERT INTO Behav VALUES (16, 'PanBTF', 'Bunnplate', 2, 121);
INSERT INTO Behav VALUES (17, 'MontDV', 'Montering i dør', 2, 122);

-- Behaviour families (product families 1..8, accessory families 9..13).
INSERT INTO BehFam VALUES (1, 1, 'Q60 1P');
INSERT INTO BehFam VALUES (2, 1, 'Q60 3P');
INSERT INTO BehFam VALUES (3, 2, 'QR');
INSERT INTO BehFam VALUES (4, 3, 'QK');
INSERT INTO BehFam VALUES (5, 4, 'QT');
INSERT INTO BehFam VALUES (6, 5, 'QS');
INSERT INTO BehFam VALUES (7, 6, 'QL');
INSERT INTO BehFam VALUES (8, 7, 'QD');
INSERT INTO BehFam VALUES (9, 8, 'QH');
INSERT INTO BehFam VALUES (10, 9, 'QAL');
INSERT INTO BehFam VALUES (11, 10, 'QSA');
INSERT INTO BehFam VALUES (12, 11, 'QE');
INSERT INTO BehFam VALUES (13, 12, 'QSB');

INSERT INTO BehFamComp VALUES (1, 1, 1);
INSERT INTO BehFamComp VALUES (1, 8, 2);
INSERT INTO BehFamComp VALUES (1, 9, 1);
INSERT INTO BehFamComp VALUES (1, 10, 1);
INSERT INTO BehFamComp VALUES (2, 1, 3);
INSERT INTO BehFamComp VALUES (2, 8, 3);
INSERT INTO BehFamComp VALUES (2, 9, 1);
INSERT INTO BehFamComp VALUES (2, 10, 1);
INSERT INTO BehFamComp VALUES (3, 2, 1);
INSERT INTO BehFamComp VALUES (3, 8, 1);
INSERT INTO BehFamComp VALUES (4, 3, 1);
INSERT INTO BehFamComp VALUES (4, 13, 1);
INSERT INTO BehFamComp VALUES (4, 8, 2);
INSERT INTO BehFamComp VALUES (5, 4, 1);
INSERT INTO BehFamComp VALUES (5, 11, 1);
INSERT INTO BehFamComp VALUES (6, 5, 1);
INSERT INTO BehFamComp VALUES (6, 12, 2);
INSERT INTO BehFamComp VALUES (7, 6, 1);
INSERT INTO BehFamComp VALUES (8, 7, 1);
INSERT INTO BehFamComp VALUES (9, 8, 1);
INSERT INTO BehFamComp VALUES (10, 9, 1);
INSERT INTO BehFamComp VALUES (11, 10, 1);
INSERT INTO BehFamComp VALUES (12, 11, 1);
INSERT INTO BehFamComp VALUES (13, 12, 1);

-- Rules: 1 at most, 2 equal (mandatory), 3 at least.
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nIdBehav2, nQte) VALUES (1, 1, 1, 8, 9, 2);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte, nSi, nSiRuleType, nSiIdBehav1, nSiQte) VALUES (2, 1, 1, 10, 1, 1, 3, 8, 1);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nIdBehav2, nQte) VALUES (3, 2, 1, 8, 9, 3);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte) VALUES (4, 4, 1, 8, 2);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte) VALUES (5, 5, 2, 11, 1);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte) VALUES (6, 6, 2, 12, 2);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte) VALUES (7, 3, 1, 8, 1);

-- Accessories offered by the product families.
INSERT INTO BehFamAccess VALUES (1, 19);
INSERT INTO BehFamAccess VALUES (1, 20);
INSERT INTO BehFamAccess VALUES (1, 21);
INSERT INTO BehFamAccess VALUES (2, 19);
INSERT INTO BehFamAccess VALUES (2, 20);
INSERT INTO BehFamAccess VALUES (2, 21);
INSERT INTO BehFamAccess VALUES (3, 19);
INSERT INTO BehFamAccess VALUES (4, 24);
INSERT INTO BehFamAccess VALUES (5, 22);
INSERT INTO BehFamAccess VALUES (6, 23);

-- Behaviour groups and their terminals.
INSERT INTO BehGrp VALUES (1, 'Q60 1P');
INSERT INTO BehGrp VALUES (2, 'Q60 3P');
INSERT INTO BehGrp VALUES (3, 'QR 2P');
INSERT INTO BehGrp VALUES (4, 'QR 4P');
INSERT INTO BehGrp VALUES (5, 'QK 4P');
INSERT INTO BehGrp VALUES (6, 'QT');
INSERT INTO BehGrp VALUES (7, 'QT PE');
INSERT INTO BehGrp VALUES (8, 'QS');
INSERT INTO BehGrp VALUES (9, 'QL');
INSERT INTO BehGrp VALUES (10, 'QD');
INSERT INTO BehGrp VALUES (11, 'Hjelpekontakt');
INSERT INTO BehGrp VALUES (12, 'Alarmkontakt');
INSERT INTO BehGrp VALUES (13, 'Utløser');
INSERT INTO BehGrp VALUES (14, 'Endeplate');
INSERT INTO BehTerm VALUES (1, 1, 1, '1-2');
INSERT INTO BehTerm VALUES (2, 1, 1, '1-2');
INSERT INTO BehTerm VALUES (2, 1, 2, '3-4');
INSERT INTO BehTerm VALUES (2, 1, 3, '5-6');
INSERT INTO BehTerm VALUES (3, 2, 1, '1-2');
INSERT INTO BehTerm VALUES (3, 2, 2, 'N-N');
INSERT INTO BehTerm VALUES (4, 2, 1, '1-2');
INSERT INTO BehTerm VALUES (4, 2, 2, '3-4');
INSERT INTO BehTerm VALUES (4, 2, 3, '5-6');
INSERT INTO BehTerm VALUES (4, 2, 4, 'N-N');
INSERT INTO BehTerm VALUES (5, 3, 1, '1-2');
INSERT INTO BehTerm VALUES (5, 3, 2, '3-4');
INSERT INTO BehTerm VALUES (5, 3, 3, '5-6');
INSERT INTO BehTerm VALUES (5, 3, 4, '7-8');
INSERT INTO BehTerm VALUES (5, 13, 5, 'A1-A2');
INSERT INTO BehTerm VALUES (6, 4, 1, 'X');
INSERT INTO BehTerm VALUES (7, 14, 1, 'PE');
INSERT INTO BehTerm VALUES (8, 5, 1, 'L1');
INSERT INTO BehTerm VALUES (9, 6, 1, '');
INSERT INTO BehTerm VALUES (10, 7, 1, '');
INSERT INTO BehTerm VALUES (11, 8, 1, '11-12/13-14');
INSERT INTO BehTerm VALUES (12, 9, 1, '91-92/93-94');
INSERT INTO BehTerm VALUES (13, 10, 1, 'C1-C2');
INSERT INTO BehTerm VALUES (14, 11, 1, '');

-- Sister references and reference groups with their panel names.
INSERT INTO SisterRef VALUES (1, 'DISJ1P', 'Automatsikring 1-polet');
INSERT INTO SisterRef VALUES (2, 'DISJ3P', 'Automatsikring 3-polet');
INSERT INTO SisterRef VALUES (3, 'DIFF2P', 'Jordfeilbryter 2-polet');
INSERT INTO SisterRef VALUES (4, 'DIFF4P', 'Jordfeilbryter 4-polet');
INSERT INTO SisterRef VALUES (5, 'CONT4P', 'Kontaktor 4-polet');
INSERT INTO SisterRef VALUES (6, 'AUX', 'Hjelpekontakt');
INSERT INTO RefGrp VALUES (1, 0, 'F1', 2);
INSERT INTO RefGrp VALUES (2, 0, 'F3', 6);
INSERT INTO RefGrp VALUES (3, 0, 'Q2', 4);
INSERT INTO RefGrp VALUES (4, 0, 'Q4', 8);
INSERT INTO RefGrp VALUES (5, 0, '#K', 6);
INSERT INTO RefGrp VALUES (6, 0, 'F1+H', 3);
INSERT INTO RefGrp VALUES (7, -32768, '#JFV', 6);
INSERT INTO RefGrpPanels VALUES (7, 1, 'Q2');
INSERT INTO RefGrpPanels VALUES (7, 2, 'F1');
INSERT INTO FindRefGrp VALUES (1, 1, 1);
INSERT INTO FindRefGrp VALUES (2, 2, 1);
INSERT INTO FindRefGrp VALUES (3, 3, 1);
INSERT INTO FindRefGrp VALUES (4, 4, 1);
INSERT INTO FindRefGrp VALUES (5, 5, 1);
INSERT INTO FindRefGrp VALUES (6, 1, 2);
INSERT INTO FindRefGrp VALUES (6, 6, 2);
INSERT INTO FindRefGrp VALUES (7, 3, 2);
INSERT INTO FindRefGrp VALUES (7, 1, 2);

-- Characteristic models: every value type and shape.
INSERT INTO Model VALUES (1, 'In', 'Merkestrøm', 'A', 1, 128, 256, '%d', 'DatShort_1');
INSERT INTO Model VALUES (2, 'Poles', 'Poltall', '', 1, 128, 256, '%d', 'DatShort_1');
INSERT INTO Model VALUES (3, 'Icu', 'Bryteevne', 'kA', 1, 2, 256, '%.1f', 'DatFloat_1');
INSERT INTO Model VALUES (4, 'Kurve', 'Utløserkarakteristikk', '', 2, 32, 256, '%s', 'DatString_1');
INSERT INTO Model VALUES (5, 'IDn', 'Utløsestrøm', 'mA', 1, 1, 256, '%ld', 'DatLong_1');
INSERT INTO Model VALUES (6, 'Bredde', 'Bredde', 'mm', 3, 8, 256, '%.1f', 'DatFloat_1');
INSERT INTO Model VALUES (7, 'Spenning', 'Styrespenning', 'V', 1, 1, 8192, '%ld', 'DatLong_1');
INSERT INTO Model VALUES (8, 'Tverrsnitt', 'Tilkoblingstverrsnitt', 'mm²', 1, 2, 2048, '%.1f', 'DatFloat_1');
INSERT INTO Model VALUES (9, 'Lengde', 'Kapplengde', 'mm', 3, 128, 4096, '%d', 'DatShort_1');
INSERT INTO Model VALUES (10, 'Moduler', 'Antall moduler', '', 3, 128, 16384, '%d', 'DatShort_1');
INSERT INTO Model VALUES (11, '-BaseRep', 'Standard merkeprefiks', '', 4, 32, 256, '%s', 'DatString_1');
INSERT INTO Model VALUES (12, 'Prof', 'Dybde', 'mm', 3, 128, 256, '%d', 'DatShort_1');
INSERT INTO Model VALUES (13, '-NbPasH', 'Høyde i trinn', '', 3, 128, 256, '%d', 'DatShort_1');
INSERT INTO Model VALUES (14, 'Effekttap', 'Effekttap per pol', 'W', 1, -1, 256, '%.2f', 'DatDouble_1');
INSERT INTO Model VALUES (15, 'Farge', 'Farge', '', 2, 32, 8192, '%s', 'DatString_1');
INSERT INTO Model VALUES (16, 'IDnListe', 'Utløsestrømmer', 'mA', 1, 1, 16384, '%ld', 'DatLong_1');
INSERT INTO Model VALUES (17, 'Icn', 'Merkebryteevne', 'kA', 1, 2, 8192, '%.1f', 'DatFloat_1');

-- Cards: 1 circuit breakers, 2 residual current devices, 3 contactors,
-- 4 terminal blocks, 5 busbars, 6 covers, 7 cable ducts, 8 accessories.
INSERT INTO CardOrder VALUES (1, 1, 1);
INSERT INTO CardOrder VALUES (1, 2, 2);
INSERT INTO CardOrder VALUES (1, 4, 3);
INSERT INTO CardOrder VALUES (1, 3, 4);
INSERT INTO CardOrder VALUES (1, 17, 5);
INSERT INTO CardOrder VALUES (1, 6, 6);
INSERT INTO CardOrder VALUES (1, 14, 7);
INSERT INTO CardOrder VALUES (1, 11, 8);
INSERT INTO CardOrder VALUES (2, 1, 1);
INSERT INTO CardOrder VALUES (2, 2, 2);
INSERT INTO CardOrder VALUES (2, 5, 3);
INSERT INTO CardOrder VALUES (2, 16, 4);
INSERT INTO CardOrder VALUES (2, 6, 5);
INSERT INTO CardOrder VALUES (2, 11, 6);
INSERT INTO CardOrder VALUES (3, 1, 1);
INSERT INTO CardOrder VALUES (3, 2, 2);
INSERT INTO CardOrder VALUES (3, 7, 3);
INSERT INTO CardOrder VALUES (3, 6, 4);
INSERT INTO CardOrder VALUES (3, 11, 5);
INSERT INTO CardOrder VALUES (4, 8, 1);
INSERT INTO CardOrder VALUES (4, 15, 2);
INSERT INTO CardOrder VALUES (4, 6, 3);
INSERT INTO CardOrder VALUES (5, 2, 1);
INSERT INTO CardOrder VALUES (5, 10, 2);
INSERT INTO CardOrder VALUES (5, 1, 3);
INSERT INTO CardOrder VALUES (6, 10, 1);
INSERT INTO CardOrder VALUES (7, 9, 1);
INSERT INTO CardOrder VALUES (7, 6, 2);
INSERT INTO CardOrder VALUES (7, 12, 3);
INSERT INTO CardOrder VALUES (7, 13, 4);
INSERT INTO CardOrder VALUES (8, 6, 1);

-- References. Columns: id, catalogue, name, label, short label, local
-- reference, type bits, unit (0 pieces, 1 metres: the ducts and the wire),
-- card, EAN base, EAN, product and accessory
-- behaviour families, behaviour group, prices, service, family, category,
-- message, class, package count, quantity, symbol, substitute, sister
-- reference, technical document, catalogue page, half modules, terminal
-- steps, image, drawing and picture files, tree nodes of levels 1..3.
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (1, 1, 'Q60C10-1', 'Automatsikring C10 1-polet 6 kA', 'Autom. C10 1P', 'EL 1301010', 1, 0, 1, 70311, 4101, 1, 9, 1, 98.50, 89.00, 1, 1, 1, 1, 'DISJ', 12, 1, 1, NULL, 1, 1, 12, 2, 1, 'q60_1p.bmp', 'q60_1p.dxf', 'q60_1p.jpg', 10, 11, 111),
 (2, 1, 'Q60C16-1', 'Automatsikring C16 1-polet 6 kA', 'Autom. C16 1P', 'EL 1301016', 1, 0, 1, 70311, 4102, 1, 9, 1, 98.50, 89.00, 1, 1, 1, 1, 'DISJ', 12, 1, 1, NULL, 1, 1, 12, 2, 1, 'q60_1p.bmp', 'q60_1p.dxf', 'q60_1p.jpg', 10, 11, 112),
 (3, 1, 'Q60B16-1', 'Automatsikring B16 1-polet 6 kA', 'Autom. B16 1P', 'EL 1301116', 1, 0, 1, 70311, 4103, 1, 9, 1, 104.00, 94.00, 1, 1, 1, 2, 'DISJ', 12, 1, 1, 2, 1, 1, 12, 2, 1, 'q60_1p.bmp', 'q60_1p.dxf', 'q60_1p.jpg', 10, 11, 112),
 (4, 1, 'Q60C16-3', 'Automatsikring C16 3-polet 6 kA', 'Autom. C16 3P', 'EL 1303016', 1, 0, 1, 70311, 4301, 2, 9, 2, 412.00, 379.00, 1, 1, 1, 1, 'DISJ', 4, 1, 2, NULL, 2, 1, 13, 6, 3, 'q60_3p.bmp', 'q60_3p.dxf', 'q60_3p.jpg', 10, 12, 121),
 (5, 1, 'Q60C32-3', 'Automatsikring C32 3-polet 10 kA', 'Autom. C32 3P', 'EL 1303032', 1, 0, 1, 70311, 4302, 2, 9, 2, 468.00, 430.00, 1, 1, 1, 1, 'DISJ', 4, 1, 2, NULL, 2, 1, 13, 6, 3, 'q60_3p.bmp', 'q60_3p.dxf', 'q60_3p.jpg', 10, 12, 122),
 (6, 1, 'QR40-2-30', 'Jordfeilbryter 2-polet 40 A 30 mA type A', 'JFB 40A 2P', 'EL 1312040', 1, 0, 2, 70311, 5201, 3, 9, 3, 689.00, 640.00, 1, 1, 1, 1, 'DIFF', 1, 1, 3, NULL, 3, 2, 20, 4, 2, 'qr_2p.bmp', 'qr_2p.dxf', 'qr_2p.jpg', 20, 21, NULL),
 (7, 1, 'QR63-4-30', 'Jordfeilbryter 4-polet 63 A 30 mA type A', 'JFB 63A 4P', 'EL 1314063', 1, 0, 2, 70311, 5401, 3, 9, 4, 1245.00, 1150.00, 1, 1, 1, 1, 'DIFF', 1, 1, 4, NULL, 4, 2, 21, 8, 4, 'qr_4p.bmp', 'qr_4p.dxf', 'qr_4p.jpg', 20, 22, NULL),
 (8, 1, 'QK25-40', 'Kontaktor 25 A 4 slutte 230 V', 'Kontaktor 25A', 'EL 1340025', 1, 0, 3, 70311, 6101, 4, 9, 5, 524.00, 480.00, 1, 2, 2, 1, 'CONT', 1, 1, 5, NULL, 5, NULL, 30, 4, 5, 'qk25.bmp', 'qk25.dxf', 'qk25.jpg', 30, 31, NULL),
 (9, 1, 'QK40-40', 'Kontaktor 40 A 4 slutte 230 V', 'Kontaktor 40A', 'EL 1340040', 1, 0, 3, 70311, 6102, 4, 9, 5, 866.00, 799.00, 1, 2, 2, 1, 'CONT', 1, 1, 5, NULL, 5, NULL, 30, 6, 5, 'qk40.bmp', 'qk40.dxf', 'qk40.jpg', 30, 31, NULL),
 (10, 1, 'QT4', 'Rekkeklemme 4 mm² grå', 'Klemme 4 grå', 'EL 1360004', 1, 0, 4, 70311, 7001, 5, 12, 6, 6.90, 5.90, 2, 3, 3, NULL, 'BORNE', 50, 1, -1, NULL, -1, NULL, 40, 0, 1, 'qt4.bmp', 'qt4.dxf', 'qt4.jpg', 40, 41, NULL),
 (11, 1, 'QT4-PE', 'Jordklemme 4 mm² grønn/gul', 'Jordklemme 4', 'EL 1360104', 1, 0, 4, 70311, 7002, 5, 12, 7, 14.50, 12.90, 2, 3, 3, NULL, 'BORNE', 50, 1, -1, NULL, -1, NULL, 40, 0, 1, 'qt4pe.bmp', 'qt4pe.dxf', 'qt4pe.jpg', 40, 41, NULL),
 (12, 1, 'QT10', 'Rekkeklemme 10 mm² grå', 'Klemme 10 grå', 'EL 1360010', 1, 0, 4, 70311, 7003, 5, 12, 6, 11.20, 9.80, 2, 3, 3, NULL, 'BORNE', 50, 1, -1, NULL, -1, NULL, 41, 0, 1, 'qt10.bmp', 'qt10.dxf', 'qt10.jpg', 40, 41, NULL),
 (13, 1, 'QS1-12', 'Kamskinne 1-polet 12 moduler 10 mm²', 'Kamskinne 1P', 'EL 1370112', 1, 0, 5, 70311, 8001, 6, 13, 8, 89.00, 79.00, 1, 3, 3, NULL, 'SKINNE', 10, 1, -1, NULL, -1, NULL, 50, 0, 0, 'qs1.bmp', 'qs1.dxf', 'qs1.jpg', 50, 51, NULL),
 (14, 1, 'QS3-12', 'Kamskinne 3-polet 12 moduler 16 mm²', 'Kamskinne 3P', 'EL 1370312', 1, 0, 5, 70311, 8002, 6, 13, 8, 245.00, 219.00, 1, 3, 3, NULL, 'SKINNE', 10, 1, -1, NULL, -1, NULL, 50, 0, 0, 'qs3.bmp', 'qs3.dxf', 'qs3.jpg', 50, 51, NULL),
 (15, 1, 'QL-5', 'Blindlokk 5 moduler hvit', 'Blindlokk 5M', 'EL 1380005', 1, 0, 6, 70311, 9001, 7, -1, 9, 9.50, 8.50, 1, 4, 4, NULL, 'LOKK', 10, 1, -1, NULL, -1, NULL, 60, 0, 0, 'ql5.bmp', 'ql5.dxf', 'ql5.jpg', 60, 61, NULL),
 (16, 1, 'QL-18', 'Blindlokk 18 moduler hvit, kan deles', 'Blindlokk 18M', 'EL 1380018', 1, 0, 6, 70311, 9002, 7, -1, 9, 24.00, 21.00, 1, 4, 4, NULL, 'LOKK', 10, 1, -1, NULL, -1, NULL, 60, 0, 0, 'ql18.bmp', 'ql18.dxf', 'ql18.jpg', 60, 61, NULL),
 (17, 1, 'QD40-60', 'Kabelkanal 40x60 mm grå, 2 m', 'Kanal 40x60', 'EL 1390406', 1, 1, 7, 70311, 9101, 8, -1, 10, 112.00, 99.00, 3, 4, 4, NULL, 'KANAL', 20, 2, -1, NULL, -1, NULL, 70, 0, 0, 'qd4060.bmp', 'qd4060.dxf', 'qd4060.jpg', 70, 71, NULL),
 (18, 1, 'QD60-80', 'Kabelkanal 60x80 mm grå, 2 m', 'Kanal 60x80', 'EL 1390608', 1, 1, 7, 70311, 9102, 8, -1, 10, 158.00, 139.00, 3, 4, 4, NULL, 'KANAL', 20, 2, -1, NULL, -1, NULL, 70, 0, 0, 'qd6080.bmp', 'qd6080.dxf', 'qd6080.jpg', 70, 71, NULL),
 (19, 1, 'QH11', 'Hjelpekontakt 1 slutte + 1 bryte', 'Hjelpekont.', 'EL 1350011', 2, 0, 8, 70311, 4901, 9, -1, 11, 145.00, 132.00, 1, 1, 1, NULL, 'AUX', 1, 1, 6, NULL, 6, NULL, 14, 1, 1, 'qh11.bmp', 'qh11.dxf', 'qh11.jpg', 80, 81, NULL),
 (20, 1, 'QAL11', 'Alarmkontakt 1 slutte + 1 bryte', 'Alarmkont.', 'EL 1350111', 2, 0, 8, 70311, 4902, 10, -1, 12, 168.00, 152.00, 1, 1, 1, NULL, 'AUX', 1, 1, -1, NULL, -1, NULL, 14, 1, 1, 'qal11.bmp', 'qal11.dxf', 'qal11.jpg', 80, 81, NULL),
 (21, 1, 'QSA230', 'Arbeidsstrømutløser 230 V AC', 'Utløser 230V', 'EL 1350230', 2, 0, 8, 70311, 4903, 11, -1, 13, 312.00, 289.00, 1, 1, 1, NULL, 'AUX', 1, 1, -1, NULL, -1, NULL, 15, 2, 1, 'qsa.bmp', 'qsa.dxf', 'qsa.jpg', 80, 81, NULL),
 (22, 1, 'QE4', 'Endeplate for QT4 og QT4-PE', 'Endeplate', 'EL 1369004', 2, 0, 8, 70311, 7091, 12, -1, 14, 3.20, 2.80, 2, 3, 3, NULL, 'BORNE', 50, 1, -1, NULL, -1, NULL, 41, 0, 0, 'qe4.bmp', 'qe4.dxf', 'qe4.jpg', 80, 83, NULL),
 (23, 1, 'QSB-1', 'Endekappe for kamskinne', 'Endekappe', 'EL 1379001', 2, 0, 8, 70311, 8091, 13, -1, 14, 4.50, 3.90, 1, 3, 3, NULL, 'SKINNE', 10, 1, -1, NULL, -1, NULL, 51, 0, 0, 'qsb.bmp', 'qsb.dxf', 'qsb.jpg', 80, 83, NULL),
 (24, 1, 'QHK11', 'Hjelpekontaktblokk for QK, 1 slutte + 1 bryte', 'Hjelpeblokk QK', 'EL 1349011', 2, 0, 8, 70311, 6901, 9, -1, 11, 98.00, 89.00, 1, 2, 2, NULL, 'AUX', 1, 1, 6, NULL, -1, NULL, 31, 1, 1, 'qhk11.bmp', 'qhk11.dxf', 'qhk11.jpg', 80, 82, NULL),
 (25, 1, 'QSM-185', 'Skinnebærer for skinnesystem, 185 mm', 'Skinnebærer', 'EL 1375185', 1, 0, NULL, 70311, 8501, -1, -1, NULL, 520.00, 480.00, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 52, 0, 0, 'qsm.bmp', 'qsm.dxf', 'qsm.jpg', 50, 52, NULL),
 (26, 1, 'QSS-INT', 'Mellomstøtte for skinnesystem', 'Mellomstøtte', 'EL 1375900', 1, 0, NULL, 70311, 8502, -1, -1, NULL, 180.00, 165.00, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 52, 0, 0, 'qss.bmp', 'qss.dxf', 'qss.jpg', 50, 52, NULL),
 (27, 1, '_QMONT', 'Intern monteringsartikkel', '', '', 1, 0, NULL, 0, 0, 1, -1, 1, 0.00, 0.00, NULL, NULL, NULL, NULL, '', 1, 1, -1, NULL, -1, NULL, 0, 0, 0, '', '', '', 10, 11, NULL),
 (28, 1, 'QSETT-C16', 'Sett: 3 x Q60C16-1 med kamskinne', 'Sett C16', 'EL 1309316', 1, 0, 1, 70311, 4399, 2, 9, 2, 379.00, 350.00, 1, 1, 1, NULL, 'DISJ', 1, 1, 2, NULL, -1, 1, 13, 6, 3, 'q60_sett.bmp', 'q60_sett.dxf', 'q60_sett.jpg', 10, 13, NULL);

INSERT INTO RefComp VALUES (28, 2, 3, 1);
INSERT INTO RefComp VALUES (28, 13, 1, 2);
INSERT INTO RefComp VALUES (28, 23, 2, 3);

-- Characteristic values.
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES
 (1, 1, 10), (2, 1, 16), (3, 1, 16), (4, 1, 16), (5, 1, 32), (6, 1, 40), (7, 1, 63), (8, 1, 25), (9, 1, 40), (13, 1, 63), (14, 1, 80),
 (1, 2, 1), (2, 2, 1), (3, 2, 1), (4, 2, 3), (5, 2, 3), (6, 2, 2), (7, 2, 4), (8, 2, 4), (9, 2, 4), (13, 2, 1), (14, 2, 3),
 (17, 12, 60), (18, 12, 80), (17, 13, 2), (18, 13, 3);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue1, nValue2, nValue3, szOther) VALUES
 (17, 9, 100, 2000, 100, ''), (18, 9, 100, 2000, 100, ''),
 (13, 10, 0, 0, 0, '12'), (14, 10, 0, 0, 0, '12'), (15, 10, 0, 0, 0, '5'), (16, 10, 0, 0, 0, '2;4;6;12;18');
INSERT INTO DatFloat_1 (nIdRef, nIdModel, fValue) VALUES
 (1, 3, 6.0), (2, 3, 6.0), (3, 3, 6.0), (4, 3, 6.0), (5, 3, 10.0),
 (1, 6, 17.5), (2, 6, 17.5), (3, 6, 17.5), (4, 6, 52.5), (5, 6, 52.5), (6, 6, 35.0), (7, 6, 70.0), (8, 6, 36.0), (9, 6, 54.0),
 (10, 6, 6.2), (11, 6, 6.2), (12, 6, 10.2), (17, 6, 40.0), (18, 6, 60.0), (19, 6, 9.0), (20, 6, 9.0), (21, 6, 18.0), (24, 6, 9.0);
INSERT INTO DatFloat_1 (nIdRef, nIdModel, fValue1, fValue2, fValue3, szOther) VALUES
 (10, 8, 0.5, 4.0, 0, ''), (11, 8, 0.5, 4.0, 0, ''), (12, 8, 1.5, 10.0, 0, ''),
 (1, 17, 4.5, 6.0, 0, ''), (2, 17, 4.5, 6.0, 0, ''), (3, 17, 4.5, 6.0, 0, ''), (4, 17, 6.0, 10.0, 0, ''), (5, 17, 6.0, 10.0, 0, '15');
INSERT INTO DatLong_1 (nIdRef, nIdModel, lValue) VALUES (6, 5, 30), (7, 5, 30);
INSERT INTO DatLong_1 (nIdRef, nIdModel, lValue1, lValue2, lValue3, szOther) VALUES
 (8, 7, 24, 48, 0, '110;230'), (9, 7, 24, 48, 0, '110;230;400'),
 (6, 16, 0, 0, 0, '10;30;100;300'), (7, 16, 0, 0, 0, '30;300');
INSERT INTO DatString_1 (nIdRef, nIdModel, szValue) VALUES
 (1, 4, 'C'), (2, 4, 'C'), (3, 4, 'B'), (4, 4, 'C'), (5, 4, 'C'),
 (1, 11, 'F'), (2, 11, 'F'), (3, 11, 'F'), (4, 11, 'F'), (5, 11, 'F'), (6, 11, 'Q'), (7, 11, 'Q'), (8, 11, 'K'), (9, 11, 'K');
INSERT INTO DatString_1 (nIdRef, nIdModel, szValue1, szValue2, szValue3, szOther) VALUES
 (10, 15, 'grå', 'blå', '', 'oransje'), (11, 15, 'grønn/gul', '', '', ''), (12, 15, 'grå', 'blå', '', '');
INSERT INTO DatDouble_1 (nIdRef, nIdModel, dValue) VALUES (1, 14, 1.85), (2, 14, 2.35), (3, 14, 2.35), (4, 14, 2.35), (5, 14, 3.875);

-- Busbar systems (system types 3 and 5).
INSERT INTO BusBar VALUES (1, 5, 20, 5, 3, 1, 60, 250, 'SK250', 1, 1, 1, 7);
INSERT INTO BusBar VALUES (2, 5, 30, 5, 3, 1, 60, 400, 'SK400', 1, 1, 1, 6);
INSERT INTO BusBar VALUES (3, 5, 30, 10, 4, 2, 185, 800, 'SK800', 0, 2, 2, 4);
INSERT INTO BusBar VALUES (4, 3, 12, 5, 3, 1, 40, 125, 'SK125', 0, 1, 1, 3);
INSERT INTO BusBar VALUES (5, 5, 20, 5, 4, 1, 60, 250, 'SK250N', 1, 1, 1, 5);
INSERT INTO BusBarMec VALUES (1, 25, 26, 1, 1, 0, '600', '250', 550, 1);
INSERT INTO BusBarMec VALUES (2, 25, 26, 1, 1, 0, '800', '250', 750, 1);
INSERT INTO BusBarMec VALUES (3, 25, 26, 2, 2, 1, '', NULL, 1000, 2);
INSERT INTO BusBarMec VALUES (4, 25, NULL, NULL, 1, 1, '600', '400', 550, 1);
INSERT INTO BusBarIcc VALUES (1, 1, 10, 15, 20, 25, 30, 35, 40, 50, 600, 500, 450, 400, 350, 300, 250, 200);
INSERT INTO BusBarIcc VALUES (2, 1, 15, 20, 25, 30, 40, 50, 65, 80, 550, 450, 400, 350, 300, 250, 200, 150);
INSERT INTO BusBarIcc VALUES (3, 2, 25, 35, 50, 65, 80, 100, 0, 0, 700, 600, 500, 400, 300, 250, 0, 0);
INSERT INTO BusBarLink VALUES (1, 1, 1);
INSERT INTO BusBarLink VALUES (1, 2, 1);
INSERT INTO BusBarLink VALUES (2, 1, 2);
INSERT INTO BusBarLink VALUES (2, 2, 2);
INSERT INTO BusBarLink VALUES (3, 3, 3);
INSERT INTO BusBarLink VALUES (4, 4, NULL);
INSERT INTO BusBarLink VALUES (5, 1, 1);

-- Cables.
INSERT INTO Cable VALUES ('H07V-U 1,5', 'H07V-U 1x1,5', 1, 'H07V-U', 'Cu', 'PVC', '', 1, 1.5, 0, 0, NULL, 17.5, 0);
INSERT INTO Cable VALUES ('H07V-U 2,5', 'H07V-U 1x2,5', 1, 'H07V-U', 'Cu', 'PVC', '', 1, 2.5, 0, 0, NULL, 24, 0);
INSERT INTO Cable VALUES ('H07V-R 16', 'H07V-R 1x16', 1, 'H07V-R', 'Cu', 'PVC', '', 1, 16, 0, 0, NULL, 76, 0);
INSERT INTO Cable VALUES ('PFSP 2x1,5', 'PFSP 2x1,5', 2, 'PFSP', 'Cu', 'PVC', 'PVC', 2, 1.5, 1.5, 0, 22, 19.5, 1);
INSERT INTO Cable VALUES ('PFSP 3G1,5', 'PFSP 3G1,5', 2, 'PFSP', 'Cu', 'PVC', 'PVC', 3, 1.5, 1.5, 1.5, 22, 19.5, 1);
INSERT INTO Cable VALUES ('PFSP 3G2,5', 'PFSP 3G2,5', 2, 'PFSP', 'Cu', 'PVC', 'PVC', 3, 2.5, 2.5, 2.5, 29, 27, 1);
INSERT INTO Cable VALUES ('PFSP 3x2,5', 'PFSP 3x2,5', 2, 'PFSP', 'Cu', 'PVC', 'PVC', 3, 2.5, 0, 0, 29, 27, 1);
INSERT INTO Cable VALUES ('PFSP 5G2,5', 'PFSP 5G2,5', 2, 'PFSP', 'Cu', 'PVC', 'PVC', 5, 2.5, 2.5, 2.5, 25, 24, 1);
INSERT INTO Cable VALUES ('PFSP 4G10', 'PFSP 4G10', 2, 'PFSP', 'Cu', 'PVC', 'PVC', 4, 10, 0, 10, 57, 50, 1);
INSERT INTO Cable VALUES ('TFXP 4x50', 'TFXP 4x50 Al', 2, 'TFXP', 'Al', 'PEX', 'PVC', 4, 50, 50, 0, 145, 128, 1);
INSERT INTO Cable VALUES ('TFXP 4x95', 'TFXP 4x95 Al', 2, 'TFXP', 'Al', 'PEX', 'PVC', 4, 95, 95, 0, 210, 191, 1);
INSERT INTO Cable VALUES ('TFXP 4x95+50', 'TFXP 3x95+50', 4, 'TFXP', 'Al', 'PEX', 'PVC', 4, 95, 50, 0, 210, 191, 1);
INSERT INTO Cable VALUES ('TFXP 4x150+70', 'TFXP 3x150+70', 4, 'TFXP', 'Al', 'PEX', 'PVC', 4, 150, 70, 0, 270, 253, 1);
INSERT INTO Cable VALUES ('TFXP 1x150', 'TFXP 1x150 Al', 3, 'TFXP', 'Al', 'PEX', 'PVC', 1, 150, 0, 0, 300, 290, 0);
INSERT INTO Cable VALUES ('TFXP 1x240', 'TFXP 1x240 Al', 3, 'TFXP', 'Al', 'PEX', 'PVC', 1, 240, 0, 0, 394, 386, 0);

-- Power sources: type 1 transformer, 2 generator; regime 1 TN, 2 IT,
-- 3 TT; network 1 three phases and neutral, 2 three phases; power unit 1 kVA.
INSERT INTO Source VALUES (1, 1, 1, 400, 100, 1, 144.3);
INSERT INTO Source VALUES (1, 1, 1, 400, 160, 1, 230.9);
INSERT INTO Source VALUES (1, 1, 1, 400, 250, 1, 360.8);
INSERT INTO Source VALUES (1, 1, 1, 400, 400, 1, 577.4);
INSERT INTO Source VALUES (1, 2, 2, 230, 100, 1, 251.0);
INSERT INTO Source VALUES (1, 2, 2, 230, 250, 1, 627.6);
INSERT INTO Source VALUES (1, 3, 1, 400, 160, 1, 230.9);
INSERT INTO Source VALUES (2, 1, 1, 400, 60, 1, 86.6);
INSERT INTO Source VALUES (2, 1, 1, 400, 100, 1, 144.3);
INSERT INTO Source VALUES (2, 2, 2, 230, 60, 1, 150.6);

-- Terminal blocks assistant.
INSERT INTO UtFonction VALUES (1, 'GJENNOMGANG', 'Gjennomgangsklemme');
INSERT INTO UtFonction VALUES (2, 'JORD', 'Jordklemme');
INSERT INTO UtFonction VALUES (3, 'SIKRING', 'Sikringsklemme');
INSERT INTO UtGamme VALUES (1, 'QT', 'QT skrueklemmer', 'qt.bmp');
INSERT INTO UtGamme VALUES (2, 'QTF', 'QTF fjærklemmer', 'qtf.bmp');
INSERT INTO UtSupport VALUES (1, 'TS35', 'DIN-skinne 35 mm', 1);
INSERT INTO UtSupport VALUES (2, 'TS15', 'DIN-skinne 15 mm', 2);
INSERT INTO UtGammeFonction VALUES (1, 1, 1);
INSERT INTO UtGammeFonction VALUES (1, 2, 1);
INSERT INTO UtGammeFonction VALUES (2, 1, 1);
INSERT INTO UtGammeFonction VALUES (2, 3, 2);
INSERT INTO UtGammeSupport VALUES (1, 1);
INSERT INTO UtGammeSupport VALUES (2, 1);
INSERT INTO UtGammeSupport VALUES (2, 2);
INSERT INTO UtTreeGamme VALUES (1, -1, 'Skrueklemmer', 1, 1);
INSERT INTO UtTreeGamme VALUES (2, -1, 'Fjærklemmer', -1, 2);
INSERT INTO UtTreeGamme VALUES (3, 2, 'QTF', 2, 1);
INSERT INTO UtTreeFonction VALUES (1, -1, 'Tilkobling', 1, -1);
INSERT INTO UtTreeFonction VALUES (2, 1, 'Gjennomgang', 1, 1);
INSERT INTO UtTreeFonction VALUES (3, 1, 'Jord', 2, 2);
INSERT INTO UtTreeFonction VALUES (4, -1, 'Vern', 2, -1);
INSERT INTO UtTreeFonction VALUES (5, 4, 'Sikring', 1, 3);

-- Meter panels.
INSERT INTO Agency VALUES (1, 'Fjordnett kundesenter', 'Bergen');
INSERT INTO Agency VALUES (2, 'Dalnett kundesenter', 'Lillehammer');
INSERT INTO VNB VALUES (1, 'Fjordnett AS', 'Vestland', 'fjordnett.tab', 'fjord.bmp', 'fjordnett.dxf', 'MAALER', 1);
INSERT INTO VNB VALUES (2, 'Dalnett AS', 'Innlandet', 'dalnett.tab', 'dal.bmp', 'dalnett.dxf', 'MAALER', 2);
INSERT INTO locality VALUES (1, 'Bergen', 5003);
INSERT INTO locality VALUES (2, 'Voss', 5700);
INSERT INTO locality VALUES (3, 'Lillehammer', 2609);
INSERT INTO VNBlocality VALUES (1, 1);
INSERT INTO VNBlocality VALUES (1, 2);
INSERT INTO VNBlocality VALUES (2, 3);

-- @database admin

INSERT INTO Company VALUES (1, 'Quenor', 'Quenor AS', 0);
INSERT INTO Company VALUES (2, 'Elvik', 'Elvik Elektro AS', 1);
INSERT INTO Company VALUES (3, 'Nordlys', 'Nordlys Installasjon AS', 2);
INSERT INTO Company VALUES (4, 'Brødrene Øie', 'Brødrene Øie Elektro AS', 3);
INSERT INTO Company VALUES (100, 'Lager', 'Eget lager', 0);

-- Function tree (nodes 1..9) and family tree (nodes 10..19) of the user catalogue.
INSERT INTO Tree VALUES (1, -1, 1, 'Belysning');
INSERT INTO Tree VALUES (2, -1, 2, 'Stikkontakter');
INSERT INTO Tree VALUES (3, -1, 3, 'Styring');
INSERT INTO Tree VALUES (4, -1, 4, 'Vern');
INSERT INTO Tree VALUES (10, -1, 1, 'Armaturer');
INSERT INTO Tree VALUES (11, -1, 2, 'Brytere og uttak');
INSERT INTO Tree VALUES (12, -1, 3, 'Modulært utstyr');

INSERT INTO ProductFamily VALUES (1, 'Belysning');
INSERT INTO ProductFamily VALUES (2, 'Installasjonsmateriell');
INSERT INTO ProductFamily VALUES (3, 'Vern');

INSERT INTO Categ VALUES (1, 'LYS', 'Lys og armaturer');
INSERT INTO Categ VALUES (2, 'INST', 'Installasjon');
INSERT INTO Categ VALUES (3, 'VERN', 'Vern og sikringer');

INSERT INTO Service VALUES (1, 'MONT', 'Montering hos kunde', '00:15:00', '00:10:00', '00:20:00', '00:05:00', 120.00, 150.00);
INSERT INTO Service VALUES (2, 'TAVLE', 'Montering i tavle', '00:05:00', '00:03:00', '00:04:00', '00:02:00', 45.00, 60.00);

-- The names link to the sister references of the manufacturer catalogue;
-- the ids differ on purpose.
INSERT INTO SisterRef VALUES (11, 'DISJ1P');
INSERT INTO SisterRef VALUES (13, 'DIFF2P');
INSERT INTO SisterRef VALUES (16, 'AUX');

-- User articles: kinds in type bits 16 and up; nFlags 1: the user's own.
INSERT INTO Ref VALUES (1, 65536, 'LED-DL12', 'LED downlight 12 W 3000 K', 'LYS 120012', 2, 1, 10, 70290, 1201, 1, 1, 1, 1, -1, 349.00, 299.00, 1);
INSERT INTO Ref VALUES (2, 131072, 'STK-2J', 'Stikkontakt 2-polet med jord, hvit', 'INST 200201', 2, 2, 11, 70290, 2001, 1, 2, 2, 2, -1, 89.00, 75.00, 1);
INSERT INTO Ref VALUES (3, 131072, 'BRY-1P', 'Bryter 1-polet, hvit', 'INST 200101', 3, 1, 11, 70291, 3001, 1, 2, 2, 2, -1, 69.00, 59.00, 0);
INSERT INTO Ref VALUES (4, 262144, 'Q60C16-1', 'Automatsikring C16 1-polet (Quenor)', 'EL 1301016', 1, 4, 12, 70311, 4102, 2, 3, 3, 3, 11, 98.50, 89.00, 0);
INSERT INTO Ref VALUES (5, 131072, 'DIMMER-400', 'Dimmer 400 W LED, hvit', 'INST 200400', 4, 3, 11, 70292, 4001, 1, 2, 2, 2, -1, 495.00, 420.00, 1);
INSERT INTO Ref VALUES (6, 262144, 'QR40-2-30', 'Jordfeilbryter 2-polet 40 A 30 mA (Quenor)', 'EL 1312040', 1, 4, 12, 70311, 5201, 2, 3, 3, 3, 13, 689.00, 640.00, 0);

-- Macros: groups (main article, count, composition) and compositions.
INSERT INTO Macro VALUES (1, 'KJØKKEN', 'Kjøkkenkurs: vern, stikkontakter og lys');
INSERT INTO Macro VALUES (2, 'BAD', 'Baderom: jordfeilbryter og lys');
INSERT INTO Macro VALUES (3, 'TOM', 'Makro uten grupper');
INSERT INTO MacroGrp VALUES (1, 1, 1, 4, 1);
INSERT INTO MacroGrp VALUES (2, 1, 2, 2, 3);
INSERT INTO MacroGrp VALUES (3, 2, 3, 6, 1);
-- A group of a macro that has no row: it is never loaded.
INSERT INTO MacroGrp VALUES (4, 9, 1, 1, 1);
INSERT INTO MacroComp VALUES (1, 1, 2);
INSERT INTO MacroComp VALUES (1, 3, 1);
INSERT INTO MacroComp VALUES (1, 5, 1);
INSERT INTO MacroComp VALUES (3, 1, 2);

-- rows for busbars
-- A busbar system of the kit enclosures (system type 0x104, used by kind 1
-- only) on mechanisms of busbar type 3, so that mode 2 and its busbar-type
-- filter find rows; the short-circuit row of its internal support.
-- @database catalogue
INSERT INTO BusBar VALUES (10, 260, 40, 10, 4, 2, 185, 1000, 'SK1000', 1, 2, 1, 1);
INSERT INTO BusBar VALUES (11, 260, 40, 10, 4, 3, 185, 1250, 'SK1250', 0, 2, 1, 1);
INSERT INTO BusBarMec VALUES (10, 25, 26, 3, 2, 0, '800', '400', 700, 3);
INSERT INTO BusBarMec VALUES (11, 25, 26, 3, 2, 0, '1000', '400', 900, 3);
INSERT INTO BusBarIcc VALUES (10, 3, 30, 40, 50, 65, 80, 0, 0, 0, 800, 650, 500, 400, 300, 0, 0, 0);
INSERT INTO BusBarLink VALUES (10, 10, 10);
INSERT INTO BusBarLink VALUES (10, 11, 10);
INSERT INTO BusBarLink VALUES (11, 11, 10);

-- rows for user catalogue, reference groups and macros
-- Reference groups of three rows: 8 holds DISJ1P, DIFF2P and AUX once each
-- (it holds the two-member group 7 too); 9 holds AUX twice, with three
-- panels stored out of their order; 10 holds DISJ1P twice.
-- @database catalogue
INSERT INTO RefGrp VALUES (8, 0, 'F1+Q2+H', 8);
INSERT INTO RefGrp VALUES (9, -32768, 'F1+2H', 4);
INSERT INTO RefGrp VALUES (10, 0, '2F1+H', 5);
INSERT INTO RefGrpPanels VALUES (9, 3, 'H2');
INSERT INTO RefGrpPanels VALUES (9, 1, 'F1');
INSERT INTO RefGrpPanels VALUES (9, 2, 'H1');
INSERT INTO FindRefGrp VALUES (8, 1, 3);
INSERT INTO FindRefGrp VALUES (8, 3, 3);
INSERT INTO FindRefGrp VALUES (8, 6, 3);
INSERT INTO FindRefGrp VALUES (9, 1, 3);
INSERT INTO FindRefGrp VALUES (9, 6, 3);
INSERT INTO FindRefGrp VALUES (9, 6, 3);
INSERT INTO FindRefGrp VALUES (10, 1, 3);
INSERT INTO FindRefGrp VALUES (10, 1, 3);
INSERT INTO FindRefGrp VALUES (10, 6, 3);
-- User articles of the remaining kinds (bits 19 to 24), one with two kind
-- bits (16 and 22: the lower decides), one without a kind; a macro of them.
-- @database admin
INSERT INTO SisterRef VALUES (12, 'DISJ3P');
INSERT INTO Ref (nIdRef, nRefType, szRef, szRefLabel, szLocalRef, nIdProvider, nIdFunction, nIdFamily, lRefEanBase, lRefEan, nIdService, nIdProductFamily, nIdProductClass, nIdCateg, nIdSisterRef, dPriceA, dPriceB, nFlags) VALUES
 (7, 524288, 'KK-40x60', 'Kabelkanal 40x60 grå, 2 m', 'INST 300460', 2, 3, 12, 70293, 7001, 2, 2, 2, 2, -1, 139.00, 119.00, 17),
 (8, 1048576, 'DIN-35', 'DIN-skinne 35 mm, 1 m', 'INST 300035', 2, 3, 12, 70293, 8001, 2, 2, 2, 2, -1, 59.00, 49.00, 33),
 (9, 2097152, 'STAND-600', 'Montasjestender 600 mm', 'INST 300600', 3, 3, 12, 70293, 9001, 2, 2, 2, 2, -1, 219.00, 189.00, 65),
 (10, 4194304, 'SAML-63', 'Samleskinne 63 A 3-polet', 'EL 1370063', 2, 4, 12, 70311, 8101, 2, 3, 3, 3, 12, 312.00, 280.00, 129),
 (11, 8388608, 'KL-2.5', 'Rekkeklemme 2,5 mm²', 'EL 1360025', 2, 4, 12, 70311, 7101, 2, 3, 3, 3, -1, 4.90, 3.90, 1),
 (12, 16777216, 'MOTT-KNX', 'Mottaker for styring, 4 kanaler', 'INST 400004', 4, 3, 11, 70292, 4101, 1, 2, 2, 2, -1, 1290.00, 1150.00, 1),
 (13, 4259840, 'APP-SKINNE', 'Apparat med egen skinne', 'EL 1399001', 2, 4, 12, 70311, 9901, 2, 3, 3, 3, -1, 450.00, 399.00, 1),
 (14, 0, 'DIVERSE', 'Diverse småmateriell', '', 2, 4, 12, 0, 0, 2, 3, 3, 3, -1, 10.00, 8.00, 0);
INSERT INTO Macro VALUES (4, 'SKAP', 'Skap: skinne, samleskinne og klemmer');
INSERT INTO MacroGrp VALUES (5, 4, 4, 8, 2);
INSERT INTO MacroComp VALUES (4, 10, 1);
INSERT INTO MacroComp VALUES (4, 11, 12);
INSERT INTO MacroComp VALUES (4, 7, 2);

-- rows for functional groups
-- Behaviour family 14 ("QSP", main behaviour SPOLE) and its products:
-- QSP-16 and QSP-25 (ids 40, 41), QSP-25X (42, withdrawn, replaced by 41).
-- Its accessories bring AUX, SIGNAL, UTLOSER, ENDEPL and ENDEKAP, and its
-- rules are of every type: AUX < 2, SIGNAL <= 1, ENDEPL = 1, UTLOSER >= 1,
-- ENDEKAP > 0, and the conditional rule "when AUX >= 1, SIGNAL >= 1".
-- Family 15 ("QSPX", product QSP-40, id 43) asks exactly one each of
-- SIGNAL, UTLOSER and ENDEPL, and "when AUX >= 1, SIGNAL < 2".
-- QSETT-SP (44) is listed beside its components QSP-16 and 2 x QH11,
-- QSETT-SP2 (45) is released as them.
-- Reference group 11 (CONT4P with AUX) has three panels.
-- @database catalogue
INSERT INTO BehFam VALUES (14, 13, 'QSP');
INSERT INTO BehFamComp VALUES (14, 13, 1);
INSERT INTO BehFamComp VALUES (14, 8, 2);
INSERT INTO BehFamComp VALUES (14, 9, 1);
INSERT INTO BehFamComp VALUES (14, 10, 1);
INSERT INTO BehFamComp VALUES (14, 11, 1);
INSERT INTO BehFamComp VALUES (14, 12, 1);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte) VALUES (20, 14, 0, 8, 2);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte) VALUES (21, 14, 1, 9, 1);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte) VALUES (22, 14, 2, 11, 1);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte) VALUES (23, 14, 3, 10, 1);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte) VALUES (24, 14, 4, 12, 0);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte, nSi, nSiRuleType, nSiIdBehav1, nSiQte) VALUES (25, 14, 3, 8, 1, 1, 3, 9, 1);
INSERT INTO BehFamAccess VALUES (14, 19);
INSERT INTO BehFamAccess VALUES (14, 20);
INSERT INTO BehFamAccess VALUES (14, 21);
INSERT INTO BehFamAccess VALUES (14, 22);
INSERT INTO BehFamAccess VALUES (14, 23);
INSERT INTO BehGrp VALUES (15, 'QSP');
INSERT INTO BehTerm VALUES (15, 13, 1, 'A1-A2');
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (40, 1, 'QSP-16', 'Spole 16 A 230 V', 'Spole 16A', 'EL 1345016', 16384, 0, 3, 70311, 6201, 14, -1, 15, 210.00, 190.00, 1, 2, 2, NULL, 'SPOLE', 1, 1, 5, NULL, -1, NULL, 32, 2, 1, '', '', '', 30, 31, NULL),
 (41, 1, 'QSP-25', 'Spole 25 A 230 V', 'Spole 25A', 'EL 1345025', 16384, 0, 3, 70311, 6202, 14, -1, 15, 240.00, 220.00, 1, 2, 2, NULL, 'SPOLE', 1, 1, 5, NULL, -1, NULL, 32, 2, 1, '', '', '', 30, 31, NULL),
 (42, 1, 'QSP-25X', 'Spole 25 A 230 V, utgått', 'Spole 25A utg.', 'EL 1345925', 16390, 0, 3, 70311, 6203, 14, -1, 15, 240.00, 220.00, 1, 2, 2, 2, 'SPOLE', 1, 1, 5, 41, -1, NULL, 32, 2, 1, '', '', '', 30, 31, NULL);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES (40, 1, 16), (41, 1, 25), (42, 1, 25);
INSERT INTO RefGrp VALUES (11, -32768, 'K+H', 6);
INSERT INTO RefGrpPanels VALUES (11, 1, 'K1');
INSERT INTO RefGrpPanels VALUES (11, 2, 'K2');
INSERT INTO RefGrpPanels VALUES (11, 3, 'H1');
INSERT INTO FindRefGrp VALUES (11, 5, 2);
INSERT INTO FindRefGrp VALUES (11, 6, 2);
INSERT INTO BehFam VALUES (15, 13, 'QSPX');
INSERT INTO BehFamComp VALUES (15, 13, 1);
INSERT INTO BehFamComp VALUES (15, 8, 1);
INSERT INTO BehFamComp VALUES (15, 9, 1);
INSERT INTO BehFamComp VALUES (15, 10, 1);
INSERT INTO BehFamComp VALUES (15, 11, 1);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte) VALUES (30, 15, 2, 11, 1);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte) VALUES (31, 15, 2, 10, 1);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte) VALUES (32, 15, 2, 9, 1);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte, nSi, nSiRuleType, nSiIdBehav1, nSiQte) VALUES (33, 15, 3, 8, 1, 1, 0, 9, 2);
INSERT INTO BehFamAccess VALUES (15, 19);
INSERT INTO BehFamAccess VALUES (15, 20);
INSERT INTO BehFamAccess VALUES (15, 21);
INSERT INTO BehFamAccess VALUES (15, 22);
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (43, 1, 'QSP-40', 'Spole 40 A 230 V med utløser', 'Spole 40A', 'EL 1345040', 16384, 0, 3, 70311, 6204, 15, -1, 15, 310.00, 290.00, 1, 2, 2, NULL, 'SPOLE', 1, 1, 5, NULL, -1, NULL, 32, 2, 1, '', '', '', 30, 31, NULL);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES (43, 1, 40);
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (44, 1, 'QSETT-SP', 'Sett: spole med to hjelpekontakter', 'Sett spole', 'EL 1345900', 18432, 0, NULL, 70311, 6290, -1, -1, NULL, 480.00, 440.00, 1, 2, 2, NULL, 'SPOLE', 1, 1, -1, NULL, -1, NULL, 32, 0, 0, '', '', '', 30, 31, NULL),
 (45, 1, 'QSETT-SP2', 'Sett: spole med to hjelpekontakter, levert løst', 'Sett spole løst', 'EL 1345901', 2048, 0, NULL, 70311, 6291, -1, -1, NULL, 480.00, 440.00, 1, 2, 2, NULL, 'SPOLE', 1, 1, -1, NULL, -1, NULL, 32, 0, 0, '', '', '', 30, 31, NULL);
INSERT INTO RefComp VALUES (44, 40, 1, 1);
INSERT INTO RefComp VALUES (44, 19, 2, 2);
INSERT INTO RefComp VALUES (45, 40, 1, 1);
INSERT INTO RefComp VALUES (45, 19, 2, 2);

-- rows for characteristic lists
-- Models of two values (kind 512) and three values (kind 1024), shown on
-- the contactors: equal values show once, different ones all.
-- @database catalogue
INSERT INTO Model VALUES (18, 'Temp', 'Omgivelsestemperatur', '°C', 1, 1, 512, '%ld', 'DatLong_1');
INSERT INTO Model VALUES (19, 'Polavstand', 'Klemmeavstand per pol', 'mm', 1, 128, 1024, '%d', 'DatShort_1');
INSERT INTO CardOrder VALUES (3, 18, 6);
INSERT INTO CardOrder VALUES (3, 19, 7);
INSERT INTO DatLong_1 (nIdRef, nIdModel, lValue1, lValue2, lValue3, szOther) VALUES
 (8, 18, -25, 55, 0, ''), (9, 18, 40, 40, 0, '');
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue1, nValue2, nValue3, szOther) VALUES
 (8, 19, 18, 18, 18, ''), (9, 19, 18, 18, 27, '');

-- rows for the reference core
-- The marker behaviours of the user-catalogue kinds ("-BusBar" is 5), kept
-- out of the device-kind ranges (nType 200); behaviour family 16 ("KELV",
-- no articles) holds a rule on five of them: their sum at least 2.
-- @database catalogue
INSERT INTO Behav VALUES (30, '-Device', 'Produkt', 1, 200);
INSERT INTO Behav VALUES (31, '-EIB', 'EIB', 1, 200);
INSERT INTO Behav VALUES (32, '-Enclosu', 'Skap', 1, 200);
INSERT INTO Behav VALUES (33, '-Trunk', 'Kabelkanal', 1, 200);
INSERT INTO Behav VALUES (34, '-Rail', 'DIN-skinne', 1, 200);
INSERT INTO Behav VALUES (35, '-Upright', 'DIN-skinne', 1, 200);
INSERT INTO Behav VALUES (36, '-Termin', 'Klemmer', 1, 200);
INSERT INTO Behav VALUES (37, '-Recep', 'Mottaker', 1, 200);
INSERT INTO BehFam VALUES (16, 30, 'KELV');
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nIdBehav2, nIdBehav3, nIdBehav4, nIdBehav5, nQte) VALUES (40, 16, 3, 30, 31, 32, 33, 34, 2);
-- Functional groups of Kelvane (references 50..56, families 20..22, rules
-- 50..52, behaviour groups 20..21, models 20..23 on card 20, sister
-- references and reference groups 20..22):
-- KM-KLEMME (50, family 20): ENDEPL = 1 (met by its access KE-PLATE) and
--   AUX <= 2 (its access KA-AUX brings one AUX);
-- KM-NEVER (51, family 21): KANAL = 1, which no access brings;
-- KSETT-3 (52, released as its components): KM-KLEMME, 2 x KE-PLATE, KA-AUX;
-- KE-PLATE (53) and KA-AUX (54): accessories (type bit 0x8000), without card;
-- KSKAP-1 (55): "-Enclosu" alone (panels per reference); KSKAP-T (56):
--   "-Enclosu" and "-Trunk".
-- Models: an interval of longs (10..20), a series of shorts (100..2000 step
-- 100; 5..50 step 0), a list of shorts ("1;2;5"; "1;2;40") and one without
-- any value row.
-- @database catalogue
INSERT INTO BehGrp VALUES (20, 'Skap');
INSERT INTO BehGrp VALUES (21, 'Skap med kanal');
INSERT INTO BehTerm VALUES (20, 32, 1, '');
INSERT INTO BehTerm VALUES (21, 32, 1, '');
INSERT INTO BehTerm VALUES (21, 33, 2, '');
INSERT INTO BehFam VALUES (20, 4, 'KKLEMME');
INSERT INTO BehFam VALUES (21, 4, 'KNEVER');
INSERT INTO BehFam VALUES (22, 32, 'KSKAP');
INSERT INTO BehFamComp VALUES (20, 4, 1);
INSERT INTO BehFamComp VALUES (20, 11, 1);
INSERT INTO BehFamComp VALUES (20, 8, 2);
INSERT INTO BehFamComp VALUES (21, 4, 1);
INSERT INTO BehFamComp VALUES (22, 32, 1);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte) VALUES (50, 20, 2, 11, 1);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte) VALUES (51, 20, 1, 8, 2);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte) VALUES (52, 21, 2, 7, 1);
INSERT INTO BehFamAccess VALUES (20, 54);
INSERT INTO BehFamAccess VALUES (20, 53);
INSERT INTO BehFamAccess VALUES (21, 54);
INSERT INTO BehFamAccess VALUES (22, 53);
INSERT INTO SisterRef VALUES (20, 'KSKAP', 'Skap');
INSERT INTO SisterRef VALUES (21, 'KPLATE', 'Endeplate');
INSERT INTO SisterRef VALUES (22, 'KSKAPT', 'Skap med kanal');
INSERT INTO RefGrp VALUES (20, 0, 'S1', 2);
INSERT INTO RefGrp VALUES (21, 0, 'E1', 1);
INSERT INTO RefGrp VALUES (22, -32768, 'T', 2);
INSERT INTO RefGrpPanels VALUES (22, 1, 'T1');
INSERT INTO RefGrpPanels VALUES (22, 2, 'T2');
INSERT INTO FindRefGrp VALUES (20, 20, 1);
INSERT INTO FindRefGrp VALUES (21, 21, 1);
INSERT INTO FindRefGrp VALUES (22, 22, 1);
INSERT INTO Model VALUES (20, 'KTempOmr', 'Temperaturområde', '°C', 1, 1, 2048, '%ld', 'DatLong_1');
INSERT INTO Model VALUES (21, 'KLengde', 'Lengder', 'mm', 3, 128, 4096, '%d', 'DatShort_1');
INSERT INTO Model VALUES (22, 'KModuler', 'Modulbredder', '', 3, 128, 16384, '%d', 'DatShort_1');
INSERT INTO Model VALUES (23, 'KTom', 'Uten verdi', '', 1, 128, 256, '%d', 'DatShort_1');
INSERT INTO CardOrder VALUES (20, 1, 1);
INSERT INTO CardOrder VALUES (20, 20, 2);
INSERT INTO CardOrder VALUES (20, 21, 3);
INSERT INTO CardOrder VALUES (20, 22, 4);
INSERT INTO CardOrder VALUES (20, 23, 5);
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (50, 1, 'KM-KLEMME', 'Klemmerekke med endeplate', 'Klemmerekke', 'EL 1369500', 16384, 0, 20, 70311, 7501, 20, -1, 6, 50.00, 45.00, 2, 3, 3, NULL, 'BORNE', 1, 1, -1, NULL, -1, 1, 42, 0, 1, '', '', '', NULL, NULL, NULL),
 (51, 1, 'KM-NEVER', 'Klemmerekke som aldri blir komplett', 'Klemmerekke X', 'EL 1369501', 16384, 0, 20, 70311, 7502, 21, -1, 6, 50.00, 45.00, 2, 3, 3, NULL, 'BORNE', 1, 1, -1, NULL, -1, 1, 42, 0, 1, '', '', '', NULL, NULL, NULL),
 (52, 1, 'KSETT-3', 'Sett: klemmerekke, to endeplater og hjelpekontakt', 'Sett klemme', 'EL 1369590', 2048, 0, NULL, 70311, 7590, -1, -1, NULL, 99.00, 90.00, 2, 3, 3, NULL, 'BORNE', 1, 1, -1, NULL, -1, 1, 42, 0, 0, '', '', '', NULL, NULL, NULL),
 (53, 1, 'KE-PLATE', 'Endeplate for klemmerekke', 'Endeplate K', 'EL 1369591', -32768, 0, NULL, 70311, 7591, -1, -1, 14, 3.00, 2.50, 2, 3, 3, NULL, 'BORNE', 1, 1, -1, NULL, 21, 1, 42, 0, 0, '', '', '', NULL, NULL, NULL),
 (54, 1, 'KA-AUX', 'Hjelpekontakt for klemmerekke', 'Hjelpekont. K', 'EL 1369592', -32768, 0, NULL, 70311, 7592, -1, -1, 11, 90.00, 80.00, 1, 1, 1, NULL, 'AUX', 1, 1, -1, NULL, -1, 1, 42, 1, 1, '', '', '', NULL, NULL, NULL),
 (55, 1, 'KSKAP-1', 'Skap 1 rad', 'Skap 1R', 'EL 1390001', 16384, 0, NULL, 70311, 9301, 22, -1, 20, 900.00, 850.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 20, 1, 80, 0, 0, '', '', '', NULL, NULL, NULL),
 (56, 1, 'KSKAP-T', 'Skap 1 rad med kabelkanal', 'Skap 1R K', 'EL 1390002', 16384, 0, NULL, 70311, 9302, 22, -1, 21, 990.00, 930.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 22, 1, 80, 0, 0, '', '', '', NULL, NULL, NULL);
INSERT INTO RefComp VALUES (52, 50, 1, 1);
INSERT INTO RefComp VALUES (52, 53, 2, 2);
INSERT INTO RefComp VALUES (52, 54, 1, 3);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES (50, 1, 25), (51, 1, 32);
INSERT INTO DatLong_1 (nIdRef, nIdModel, lValue1, lValue2, lValue3, szOther) VALUES (50, 20, 10, 20, 0, '');
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue1, nValue2, nValue3, szOther) VALUES
 (50, 21, 100, 2000, 100, ''), (51, 21, 5, 50, 0, ''), (50, 22, 0, 0, 0, '1;2;5'), (51, 22, 0, 0, 0, '1;2;40');
-- Kelvane's pictures of KM-KLEMME (data/images/make_images.py): an 8-bit
-- image, a 24-bit picture of 40 x 30 and a 1-bit drawing.
UPDATE Ref SET szImageFileName = 'km_klemme.bmp', szPictureFileName = 'km_klemme_bilde.bmp',
 szDrawingFileName = 'km_klemme_tegning.bmp' WHERE nIdRef = 50;

-- ---- Rows of the selection windows (helper "select") --------------------
-- @database catalogue
-- Drawings are bitmaps (no picture loader reads DXF).
UPDATE Ref SET szDrawingFileName = REPLACE(szDrawingFileName, '.dxf', '_tegning.bmp')
 WHERE szDrawingFileName LIKE '%.dxf';
-- Technical documents of all six types: a page of a PDF, a name without
-- extension and a program among them; Q60B16-1 gets several, Q60C32-3 none.
INSERT INTO TechDoc VALUES (20, 1, 'Teknisk dokument Q60', 'q60_teknisk.pdf', 'Quenor');
INSERT INTO TechDoc VALUES (21, 2, 'Datablad Q60 B-kurve', 'q60_b_datablad', 'Quenor');
INSERT INTO TechDoc VALUES (22, 4, 'Prisliste Q60', 'q60_prisliste.htm', 'Quenor');
INSERT INTO TechDoc VALUES (23, 8, 'Installasjonsprogram', 'oppsett.exe', 'Quenor');
INSERT INTO TechDoc VALUES (24, 16, 'Katalogside Q60', '&Page=12&q60_katalog.pdf', 'Quenor');
INSERT INTO TechDoc VALUES (25, 128, 'Produktbeskrivelse Q60', 'q60_beskrivelse.pdf', 'Quenor');
INSERT INTO TechDocRef VALUES (20, 3);
INSERT INTO TechDocRef VALUES (21, 3);
INSERT INTO TechDocRef VALUES (22, 3);
INSERT INTO TechDocRef VALUES (23, 3);
INSERT INTO TechDocRef VALUES (24, 3);
INSERT INTO TechDocRef VALUES (25, 3);
-- The tree as the tree page walks it: the top nodes under the catalogue
-- id, leaves flagged 0x200 in nLevel, each with its first article (node
-- 112 keeps none); node 113 is one more leaf of "Q60 1-polet".
UPDATE Tree SET nIdParent = 1 WHERE nIdParent = 0;
UPDATE Tree SET nLevel = nLevel + 512
 WHERE nIdTree IN (13, 21, 22, 31, 41, 51, 52, 61, 71, 81, 82, 83, 111, 112, 121, 122);
UPDATE Tree SET nIdRef = 28 WHERE nIdTree = 13;
UPDATE Tree SET nIdRef = 6 WHERE nIdTree = 21;
UPDATE Tree SET nIdRef = 7 WHERE nIdTree = 22;
UPDATE Tree SET nIdRef = 8 WHERE nIdTree = 31;
UPDATE Tree SET nIdRef = 10 WHERE nIdTree = 41;
UPDATE Tree SET nIdRef = 13 WHERE nIdTree = 51;
UPDATE Tree SET nIdRef = 25 WHERE nIdTree = 52;
UPDATE Tree SET nIdRef = 15 WHERE nIdTree = 61;
UPDATE Tree SET nIdRef = 17 WHERE nIdTree = 71;
UPDATE Tree SET nIdRef = 19 WHERE nIdTree = 81;
UPDATE Tree SET nIdRef = 24 WHERE nIdTree = 82;
UPDATE Tree SET nIdRef = 22 WHERE nIdTree = 83;
INSERT INTO Tree VALUES (113, 11, 3, 515, '32 A', 3, NULL, NULL);
-- A branch ten levels deep (titles 4..13, nodes 901..910) down to the
-- article QPROVE-10, whose path names every level.
INSERT INTO Title VALUES (4, 'NIVA1', 'Nivå 1');
INSERT INTO Title VALUES (5, 'NIVA2', 'Nivå 2');
INSERT INTO Title VALUES (6, 'NIVA3', 'Nivå 3');
INSERT INTO Title VALUES (7, 'NIVA4', 'Nivå 4');
INSERT INTO Title VALUES (8, 'NIVA5', 'Nivå 5');
INSERT INTO Title VALUES (9, 'NIVA6', 'Nivå 6');
INSERT INTO Title VALUES (10, 'NIVA7', 'Nivå 7');
INSERT INTO Title VALUES (11, 'NIVA8', 'Nivå 8');
INSERT INTO Title VALUES (12, 'NIVA9', 'Nivå 9');
INSERT INTO Title VALUES (13, 'NIVA10', 'Nivå 10');
INSERT INTO Tree VALUES (901, 1, 9, 1, 'Prøvegren', 4, NULL, NULL);
INSERT INTO Tree VALUES (902, 901, 1, 2, 'Gren 2', 5, NULL, NULL);
INSERT INTO Tree VALUES (903, 902, 1, 3, 'Gren 3', 6, NULL, NULL);
INSERT INTO Tree VALUES (904, 903, 1, 4, 'Gren 4', 7, NULL, NULL);
INSERT INTO Tree VALUES (905, 904, 1, 5, 'Gren 5', 8, NULL, NULL);
INSERT INTO Tree VALUES (906, 905, 1, 6, 'Gren 6', 9, NULL, NULL);
INSERT INTO Tree VALUES (907, 906, 1, 7, 'Gren 7', 10, NULL, NULL);
INSERT INTO Tree VALUES (908, 907, 1, 8, 'Gren 8', 11, NULL, NULL);
INSERT INTO Tree VALUES (909, 908, 1, 9, 'Gren 9', 12, NULL, NULL);
INSERT INTO Tree VALUES (910, 909, 1, 522, 'Gren 10', 13, NULL, 29);
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3, nIdTree4, nIdTree5, nIdTree6, nIdTree7, nIdTree8, nIdTree9, nIdTree10) VALUES
 (29, 1, 'QPROVE-10', 'Automatsikring C10 1-polet, prøvegren', 'Autom. prøve', 'EL 1301999', 1, 0, 1, 70311, 4199, 1, 9, 1, 98.50, 89.00, 1, 1, 1, NULL, 'DISJ', 12, 1, 1, NULL, -1, NULL, 12, 2, 1, '', '', '', 901, 902, 903, 904, 905, 906, 907, 908, 909, 910);
-- @database admin
-- An article of the wholesaler Elvik whose sister names the admin row of a
-- catalogue article (Q60C16-1 of catalogue 1).
INSERT INTO Ref (nIdRef, nRefType, szRef, szRefLabel, szLocalRef, nIdProvider, nIdFunction, nIdFamily, lRefEanBase, lRefEan, nIdService, nIdProductFamily, nIdProductClass, nIdCateg, nIdSisterRef, dPriceA, dPriceB, nFlags) VALUES
 (90, 262144, 'ELV-Q16', 'Automatsikring C16 fra Elvik', 'EL 1301016', 2, 4, 12, 70311, 4102, 2, 3, 3, 3, 91, 99.00, 90.00, 0),
 (91, 262144, 'Q60C16-1', 'Automatsikring C16 1-polet (admin)', 'EL 1301016', 1, 4, 12, 70311, 4102, 2, 3, 3, 3, -1, 98.50, 89.00, 0);
-- ---- Rows of the direct-search page (helper "select2") -------------------
-- @database catalogue
-- Surge protectors with their own EAN and electrical numbers (99007x,
-- "EL 199007x"): QXR-70 (family 1, complete with QH11) with "%" in its
-- label, QXR-71 (family 2, complete alone) with "_", and QXR-SP2, delivered
-- as its parts (release shape 2).
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (70, 1, 'QXR-70', 'Overspenningsvern 1-polet 50% reserve', 'Overspenn. 1P', 'EL 1990070', 1, 0, 1, 70311, 990070, 1, 9, 1, 450.00, 410.00, 1, 1, 1, NULL, 'DISJ', 1, 1, 1, NULL, -1, NULL, 16, 2, 1, '', '', '', NULL, NULL, NULL),
 (71, 1, 'QXR-71', 'Overspenningsvern 3-polet type_2', 'Overspenn. 3P', 'EL 1990071', 1, 0, 1, 70311, 990071, 2, 9, 2, 890.00, 820.00, 1, 1, 1, NULL, 'DISJ', 1, 1, 1, NULL, -1, NULL, 16, 6, 3, '', '', '', NULL, NULL, NULL),
 (72, 1, 'QXR-SP2', 'Overspenningsvern sett, levert løst', 'Overspenn. sett', 'EL 1990072', 2048, 0, NULL, 70311, 990072, 1, -1, NULL, 1200.00, 1100.00, 1, 1, 1, NULL, 'DISJ', 1, 1, -1, NULL, -1, NULL, 16, 0, 0, '', '', '', NULL, NULL, NULL);
INSERT INTO RefComp VALUES (72, 70, 1, 1);
INSERT INTO RefComp VALUES (72, 71, 1, 2);
-- ---- Rows of the user-catalogue and macro pages (helper "select3") -------
-- @database catalogue
-- A kit delivered as a fictitious group (behaviour "-GrpFict", family 30
-- "QKIT"): QKIT-C16 (73) with QH11 as its one mandatory accessory.
INSERT INTO Behav VALUES (40, '-GrpFict', 'Fiktiv gruppe', 1, 200);
INSERT INTO BehFam VALUES (30, 1, 'QKIT');
INSERT INTO BehFamComp VALUES (30, 1, 1);
INSERT INTO BehFamComp VALUES (30, 8, 1);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte) VALUES (60, 30, 2, 8, 1);
INSERT INTO BehFamAccess VALUES (30, 19);
INSERT INTO BehGrp VALUES (30, 'QKIT');
INSERT INTO BehTerm VALUES (30, 1, 1, '1-2');
INSERT INTO BehTerm VALUES (30, 40, 2, '');
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (73, 1, 'QKIT-C16', 'Byggesett automatsikring C16 med hjelpekontakt', 'Byggesett C16', 'EL 1309073', 1, 0, 1, 70311, 990173, 30, 9, 30, 240.00, 220.00, 1, 1, 1, NULL, 'DISJ', 1, 1, 1, NULL, -1, NULL, 12, 3, 1, '', '', '', NULL, NULL, NULL);
-- The residual current devices are modular devices: "-Device" beside DIFF.
INSERT INTO BehTerm VALUES (3, 30, 3, '');
-- @database admin
-- The user catalogue's tree as the user page walks it: functions under
-- their provider, families under their function. Elvik (2) keeps nine
-- articles: "Vern" (4) > "Modulært utstyr" (12) holds five of them.
UPDATE Tree SET nIdParent = 2 WHERE nIdTree IN (1, 2, 3, 4);
UPDATE Tree SET nIdParent = 1 WHERE nIdTree = 10;
UPDATE Tree SET nIdParent = 2 WHERE nIdTree = 11;
UPDATE Tree SET nIdParent = 4 WHERE nIdTree = 12;
INSERT INTO Tree VALUES (5, 1, 1, 'Vern');
INSERT INTO Tree VALUES (6, 3, 1, 'Belysning');
INSERT INTO Tree VALUES (7, 3, 2, 'Styring');
INSERT INTO Tree VALUES (8, 4, 1, 'Styring');
INSERT INTO Tree VALUES (13, 5, 1, 'Modulært utstyr');
INSERT INTO Tree VALUES (14, 3, 1, 'Skinner og kanaler');
INSERT INTO Tree VALUES (15, 6, 1, 'Brytere og uttak');
INSERT INTO Tree VALUES (16, 7, 1, 'Montasje');
INSERT INTO Tree VALUES (17, 8, 1, 'Brytere og uttak');
UPDATE Ref SET nIdFunction = 5, nIdFamily = 13 WHERE nIdProvider = 1;
UPDATE Ref SET nIdFamily = 14 WHERE nIdProvider = 2 AND nIdFunction = 3;
UPDATE Ref SET nIdFunction = 6, nIdFamily = 15 WHERE nIdProvider = 3 AND nIdFunction = 1;
UPDATE Ref SET nIdFunction = 7, nIdFamily = 16 WHERE nIdProvider = 3 AND nIdFunction = 3;
UPDATE Ref SET nIdFunction = 8, nIdFamily = 17 WHERE nIdProvider = 4;
-- Catalogue articles named in the admin database (Quenor, not the user's
-- own): QH11 of the catalogue and one the catalogue does not know; and a
-- user article of Quenor's.
INSERT INTO Ref (nIdRef, nRefType, szRef, szRefLabel, szLocalRef, nIdProvider, nIdFunction, nIdFamily, lRefEanBase, lRefEan, nIdService, nIdProductFamily, nIdProductClass, nIdCateg, nIdSisterRef, dPriceA, dPriceB, nFlags) VALUES
 (20, 0, 'QH11', 'Hjelpekontakt 1 slutte + 1 bryte (admin)', 'EL 1350011', 1, 5, 13, 70311, 4901, 2, 3, 3, 3, -1, 145.00, 132.00, 0),
 (21, 0, 'QUKJENT-9', 'Artikkel katalogen ikke kjenner', 'EL 1399999', 1, 5, 13, 0, 0, 2, 3, 3, 3, -1, 1.00, 1.00, 0),
 (22, 65536, 'EGEN-MERK', 'Egen merkeskilt for vern', 'EGEN 000022', 1, 5, 13, 0, 0, 2, 3, 3, 3, -1, 12.00, 10.00, 1);
-- Macro "TAVLE" of three groups, in this order: Q60C16-1 with QH11, the
-- unknown article (left out) and a user article (a user-defined group);
-- twice a downlight with a socket, user articles of Elvik; the residual
-- current device alone.
INSERT INTO Macro VALUES (5, 'TAVLE', 'Tavle: vern med hjelpekontakt, lys, jordfeil');
INSERT INTO MacroGrp VALUES (6, 5, 6, 4, 1);
INSERT INTO MacroGrp VALUES (7, 5, 7, 1, 2);
INSERT INTO MacroGrp VALUES (8, 5, 8, 6, 1);
INSERT INTO MacroComp VALUES (6, 20, 1);
INSERT INTO MacroComp VALUES (6, 21, 1);
INSERT INTO MacroComp VALUES (6, 22, 1);
INSERT INTO MacroComp VALUES (7, 2, 1);
-- ---- Rows of the busbar dialogs (helper "select4") -----------------------
-- @database catalogue
-- Busbar systems the busbar-set dialog can walk: system types 0x01
-- ("Fordelingsskap") and 0x14 ("Veggskap", a 0x04 type without 0x100: its
-- own fixing and bar-mounting texts, pictures and short-circuit rule), every
-- enclosure kind (BrovaneUsed 7). Busbars 40..53, mechanisms 40..48,
-- short-circuit rows 40..41; sections 10 x 50 and 10 x 80; lengths 1500 and
-- 4000 on a support distance of 1500 first.
-- Type 1, width 600, depth 300, orientation 0: fixing 1 (mechanism 42)
-- holds SB400 alone (pre-drilled bars only); fixing 0 (mechanisms 40, 41)
-- holds bar mountings 0, 1 and 3; at bar mounting 0 poles 3 (SB400 drilled
-- and SB400P solid), 4 in 10 x 50 (SB630, 2 bars per pole, drilled only) and
-- 4 in 10 x 80 (SB800, centre distance 0, solid only, no short-circuit row).
INSERT INTO BusBar VALUES (40, 1, 50, 10, 3, 1, 60, 400, 'SB400', 1, 0, 0, 7);
INSERT INTO BusBar VALUES (41, 1, 50, 10, 3, 1, 60, 400, 'SB400P', 0, 0, 0, 7);
INSERT INTO BusBar VALUES (42, 1, 50, 10, 4, 2, 185, 630, 'SB630', 1, 0, 0, 7);
INSERT INTO BusBar VALUES (43, 1, 80, 10, 4, 1, 0, 800, 'SB800', 0, 0, 0, 7);
INSERT INTO BusBar VALUES (44, 1, 50, 10, 3, 1, 60, 400, 'SB400V', 1, 1, 1, 7);
INSERT INTO BusBar VALUES (45, 1, 80, 10, 3, 2, 185, 1000, 'SB1000', 0, 1, 2, 7);
INSERT INTO BusBar VALUES (46, 1, 50, 10, 4, 1, 60, 500, 'SB500', 1, 0, 3, 7);
INSERT INTO BusBar VALUES (50, 20, 50, 10, 3, 1, 60, 400, 'SZ400', 1, 0, 0, 7);
INSERT INTO BusBar VALUES (51, 20, 50, 10, 4, 2, 185, 630, 'SZ630', 0, 0, 4, 7);
INSERT INTO BusBar VALUES (52, 20, 80, 10, 4, 1, 60, 800, 'SZ800', 1, 1, 1, 7);
INSERT INTO BusBar VALUES (53, 20, 50, 10, 3, 1, 60, 400, 'SZ400S', 0, 0, 2, 7);
INSERT INTO BusBarMec VALUES (40, 140, 141, 40, 0, 0, '600', '300', 1500, 0);
INSERT INTO BusBarMec VALUES (41, 140, 141, 40, 0, 0, '600', '300', 4000, 0);
INSERT INTO BusBarMec VALUES (42, 140, 141, 40, 1, 0, '600', '300', 1500, 0);
INSERT INTO BusBarMec VALUES (43, 140, 141, 40, 0, 1, '800', '400', 4000, 0);
INSERT INTO BusBarMec VALUES (44, 140, 141, 40, 1, 1, '800', '400', 1500, 0);
INSERT INTO BusBarMec VALUES (45, 140, 141, 40, 0, 0, '600', '400', 1500, 0);
INSERT INTO BusBarMec VALUES (46, 140, 141, 40, 1, 0, '600', '400', 4000, 0);
INSERT INTO BusBarMec VALUES (47, 140, 141, 40, 0, 1, '800', '300', 4000, 0);
INSERT INTO BusBarMec VALUES (48, 140, 141, 40, 0, 1, '600', '300', 1500, 0);
INSERT INTO BusBarIcc VALUES (40, 40, 25, 35, 50, 0, 0, 0, 0, 0, 1500, 1000, 600, 0, 0, 0, 0, 0);
INSERT INTO BusBarIcc VALUES (41, 40, 35, 50, 65, 80, 0, 0, 0, 0, 1500, 1200, 900, 600, 0, 0, 0, 0);
INSERT INTO BusBarLink VALUES (40, 40, 40);
INSERT INTO BusBarLink VALUES (40, 41, 40);
INSERT INTO BusBarLink VALUES (40, 42, 40);
INSERT INTO BusBarLink VALUES (41, 40, 40);
INSERT INTO BusBarLink VALUES (41, 41, 40);
INSERT INTO BusBarLink VALUES (42, 40, 41);
INSERT INTO BusBarLink VALUES (42, 41, 41);
INSERT INTO BusBarLink VALUES (43, 40, NULL);
INSERT INTO BusBarLink VALUES (43, 41, NULL);
INSERT INTO BusBarLink VALUES (44, 40, 40);
INSERT INTO BusBarLink VALUES (44, 43, 40);
INSERT INTO BusBarLink VALUES (44, 44, 40);
INSERT INTO BusBarLink VALUES (44, 48, 40);
INSERT INTO BusBarLink VALUES (45, 43, 41);
INSERT INTO BusBarLink VALUES (46, 40, 40);
INSERT INTO BusBarLink VALUES (50, 45, 40);
INSERT INTO BusBarLink VALUES (50, 46, 40);
INSERT INTO BusBarLink VALUES (51, 45, 41);
INSERT INTO BusBarLink VALUES (52, 47, 40);
INSERT INTO BusBarLink VALUES (53, 45, 40);
-- The mechanism SBM-MEK (140, "-GrpFict", family 40) brings 2 x QSB-1
-- (ENDEPL) and QH11 (AUX) as its mandatory accessories; the intermediate
-- support SBS-INT (141) is a plain article. The "-BusBar" articles SBX-50,
-- SBX-80 and SBX-80F (142..144, family 41, card 40) carry the bar height
-- "-HautJB" and width "-LargJB" of the sections (the last two equal).
INSERT INTO BehFam VALUES (40, 40, 'SBMEK');
INSERT INTO BehFamComp VALUES (40, 40, 1);
INSERT INTO BehFamComp VALUES (40, 11, 2);
INSERT INTO BehFamComp VALUES (40, 8, 1);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte) VALUES (70, 40, 2, 11, 2);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte) VALUES (71, 40, 2, 8, 1);
INSERT INTO BehFamAccess VALUES (40, 23);
INSERT INTO BehFamAccess VALUES (40, 19);
INSERT INTO BehGrp VALUES (40, 'SB mekanikk');
INSERT INTO BehTerm VALUES (40, 40, 1, '');
INSERT INTO BehFam VALUES (41, 5, 'SBX');
INSERT INTO BehFamComp VALUES (41, 5, 1);
INSERT INTO BehGrp VALUES (41, 'SBX');
INSERT INTO BehTerm VALUES (41, 5, 1, 'L1-L2-L3');
INSERT INTO Model VALUES (40, '-HautJB', 'Skinnehøyde', 'mm', 1, 128, 256, '%d', 'DatShort_1');
INSERT INTO Model VALUES (41, '-LargJB', 'Skinnebredde', 'mm', 1, 128, 256, '%d', 'DatShort_1');
INSERT INTO CardOrder VALUES (40, 40, 1);
INSERT INTO CardOrder VALUES (40, 41, 2);
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (140, 1, 'SBM-MEK', 'Skinnebærer for samleskinnesett', 'Skinnebærer SB', 'EL 1376140', 1, 0, NULL, 70311, 990140, 40, -1, 40, 640.00, 590.00, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 53, 0, 0, '', '', '', NULL, NULL, NULL),
 (141, 1, 'SBS-INT', 'Mellomstøtte for samleskinnesett', 'Mellomstøtte SB', 'EL 1376141', 1, 0, NULL, 70311, 990141, -1, -1, NULL, 210.00, 190.00, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 53, 0, 0, '', '', '', NULL, NULL, NULL),
 (142, 1, 'SBX-50', 'Samleskinne 10 x 50 mm', 'Samleskinne 50', 'EL 1376142', 1, 0, 40, 70311, 990142, 41, -1, 41, 380.00, 350.00, 1, 3, 3, NULL, 'SKINNE', 1, 1, -1, NULL, -1, NULL, 53, 0, 0, '', '', '', NULL, NULL, NULL),
 (143, 1, 'SBX-80', 'Samleskinne 10 x 80 mm', 'Samleskinne 80', 'EL 1376143', 1, 0, 40, 70311, 990143, 41, -1, 41, 520.00, 480.00, 1, 3, 3, NULL, 'SKINNE', 1, 1, -1, NULL, -1, NULL, 53, 0, 0, '', '', '', NULL, NULL, NULL),
 (144, 1, 'SBX-80F', 'Samleskinne 10 x 80 mm, forboret', 'Samleskinne 80F', 'EL 1376144', 1, 0, 40, 70311, 990144, 41, -1, 41, 560.00, 520.00, 1, 3, 3, NULL, 'SKINNE', 1, 1, -1, NULL, -1, NULL, 53, 0, 0, '', '', '', NULL, NULL, NULL);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES
 (142, 40, 50), (142, 41, 10), (143, 40, 80), (143, 41, 10), (144, 40, 80), (144, 41, 10);

-- rows for the planner
-- The planner's devices (references 1000..1004 of catalogue 1) with their
-- half-module counts ("-NbrDMd", "-NbrDMdB"; models 100, 101) and panel
-- names (sister references and reference groups 100..103): TP-V1 (panel
-- TPV1M, 2 and 2 half modules), TP-V2 (TPV2M, 4, a second count of -2 that
-- the planner raises to 0), the cover TP-DEKSEL (TPDEKS, no counts),
-- TP-RESERVE, which the planner finds only through its panel TPFALLB, and
-- TP-INGEN, which has neither symbol nor panel name.
-- @database catalogue
INSERT INTO Model VALUES (100, '-NbrDMd', 'Halvmoduler', '', 3, 128, 256, '%d', 'DatShort_1');
INSERT INTO Model VALUES (101, '-NbrDMdB', 'Halvmoduler bak', '', 3, 128, 256, '%d', 'DatShort_1');
INSERT INTO SisterRef VALUES (100, 'TPV1', 'Planleggervern 1 modul');
INSERT INTO SisterRef VALUES (101, 'TPV2', 'Planleggervern 2 moduler');
INSERT INTO SisterRef VALUES (102, 'TPDEKS', 'Planleggerdeksel');
INSERT INTO SisterRef VALUES (103, 'TPRESERVE', 'Planleggerreserve');
INSERT INTO RefGrp VALUES (100, 0, 'TPV1M', 2);
INSERT INTO RefGrp VALUES (101, 0, 'TPV2M', 4);
INSERT INTO RefGrp VALUES (102, 0, 'TPDEKS', 0);
INSERT INTO RefGrp VALUES (103, 0, 'TPFALLB', 2);
INSERT INTO FindRefGrp VALUES (100, 100, 1);
INSERT INTO FindRefGrp VALUES (101, 101, 1);
INSERT INTO FindRefGrp VALUES (102, 102, 1);
INSERT INTO FindRefGrp VALUES (103, 103, 1);
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, nIdSisterRef, nNbHalfModules) VALUES
 (1000, 1, 'TP-V1', 'Planleggervern 1 modul', 'TP vern 1M', 100, 2),
 (1001, 1, 'TP-V2', 'Planleggervern 2 moduler', 'TP vern 2M', 101, 4),
 (1002, 1, 'TP-DEKSEL', 'Planleggerdeksel 12 moduler', 'TP deksel', 102, 0),
 (1003, 1, 'TP-RESERVE', 'Planleggerreserve 1 modul', 'TP reserve', 103, 2),
 (1004, 1, 'TP-INGEN', 'Planleggerartikkel uten symbol', 'TP ingen', -1, 0);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES
 (1000, 100, 2), (1000, 101, 2), (1001, 100, 4), (1001, 101, -2), (1003, 100, 2);

-- ---- Rows of the terminal-block selector (helper "select5") ---------------
-- @database catalogue
-- Functions four levels deep: "Spesial" > "Måling" > "Strøm" > the current
-- transformer terminal (function 4, offered by range QTF only) and the
-- photocell terminal (function 5, offered by no range). Support G32 (3)
-- fits no range; range QTM (3) sits under a grouping node of its own, and
-- the grouping node "Reserve" has no range below it.
INSERT INTO UtFonction VALUES (4, 'STROMTRAFO', 'Strømtransformatorklemme');
INSERT INTO UtFonction VALUES (5, 'FOTOCELLE', 'Fotocelleklemme');
INSERT INTO UtGamme VALUES (3, 'QTM', 'QTM måleklemmer', 'qtm.bmp');
INSERT INTO UtSupport VALUES (3, 'G32', 'G-skinne 32 mm', 3);
INSERT INTO UtGammeFonction VALUES (2, 4, 3);
INSERT INTO UtGammeFonction VALUES (3, 1, 2);
INSERT INTO UtGammeSupport VALUES (3, 1);
INSERT INTO UtTreeGamme VALUES (10, -1, 'Måleklemmer', -1, 3);
INSERT INTO UtTreeGamme VALUES (11, 10, 'QTM', 3, 1);
INSERT INTO UtTreeGamme VALUES (12, -1, 'Reserve', -1, 4);
INSERT INTO UtTreeGamme VALUES (13, 12, 'Planlagt', -1, 1);
INSERT INTO UtTreeFonction VALUES (10, -1, 'Spesial', 3, -1);
INSERT INTO UtTreeFonction VALUES (11, 10, 'Måling', 1, -1);
INSERT INTO UtTreeFonction VALUES (12, 11, 'Strøm', 1, -1);
INSERT INTO UtTreeFonction VALUES (13, 12, 'Strømtransformator', 1, 4);
INSERT INTO UtTreeFonction VALUES (14, 12, 'Fotocelle', 2, 5);

-- ---- Rows of the planner's new-project dialog and bill of materials --------
-- (Ids of its own: models, behaviours, behaviour families and groups
-- 110..112, references 1100..1109.)
-- FamEnclosure: one enclosure family per cabinet family of the catalogue
-- tables (nIdFamTovren = FAMILY key) with its picture in "BrovanePictDir"
-- (data/install/pictures), its system type and its highest IP code
-- (IP degree x 100 + IK degree).
-- The Zelvor N-HS kit ZHS-SETT (1100): "-Enclosu" with "-FullKit" (family
-- 110), "-TypSys" 5, "-NbTravL" 1, "-NbPasH" 4, "-NbScrew" 2: the kit the
-- new-project dialog looks for before it offers the HS choice.
-- The Zelvor N kits ZN-SETT1..3 (1101..1103, "-ModKit", family 111) cover
-- 1, 2 and 3 spans ("-NbTravL"), 4 steps high.
-- Bill articles: BOM-PAKKE4 (1104, 4 per package, price 12.35), BOM-PAKKE25
-- (1105, 2.5 per package, unit 1), BOM-UTGATT (1106, no EAN), BOM-TOM (1107,
-- no label, no local reference), BOM-HALV (1108, 0.5 per package) and the
-- fictitious group BOM-GRUPPE (1109, "-GrpFict" through its family 112).
-- @database catalogue
INSERT INTO FamEnclosure VALUES (1, 1, 'Zelvor N', 4, 3008, 'zelvor_n.bmp');
INSERT INTO FamEnclosure VALUES (2, 2, 'Tessik IP4', 260, 4308, 'tessik_ip4.bmp');
INSERT INTO FamEnclosure VALUES (3, 3, 'Tessik IP5', 772, 5510, 'tessik_ip5.bmp');
INSERT INTO FamEnclosure VALUES (4, 4, 'Tessik Plus', 8, 4108, 'tessik_plus.bmp');
INSERT INTO FamEnclosure VALUES (5, 5, 'Zelvor S', 4, 3108, 'zelvor_s.bmp');
INSERT INTO Model VALUES (110, '-TypSys', 'Systemtype', '', 3, 128, 256, '%d', 'DatShort_1');
INSERT INTO Model VALUES (111, '-NbTravL', 'Antall felt', '', 3, 128, 256, '%d', 'DatShort_1');
INSERT INTO Model VALUES (112, '-NbScrew', 'Antall skruer', '', 3, 128, 256, '%d', 'DatShort_1');
INSERT INTO Behav VALUES (110, '-FullKit', 'Komplett sett', 1, 200);
INSERT INTO Behav VALUES (111, '-ModKit', 'Byggesett', 1, 200);
INSERT INTO BehFam VALUES (110, 32, 'ZELVORHS');
INSERT INTO BehFam VALUES (111, 111, 'ZELVORKIT');
INSERT INTO BehFam VALUES (112, 40, 'BOMGRUPPE');
INSERT INTO BehFamComp VALUES (110, 32, 1);
INSERT INTO BehFamComp VALUES (110, 110, 1);
INSERT INTO BehFamComp VALUES (111, 111, 1);
INSERT INTO BehFamComp VALUES (112, 40, 1);
INSERT INTO BehGrp VALUES (110, 'Zelvor HS sett');
INSERT INTO BehGrp VALUES (111, 'Zelvor sett');
INSERT INTO BehTerm VALUES (110, 32, 1, '');
INSERT INTO BehTerm VALUES (110, 110, 2, '');
INSERT INTO BehTerm VALUES (111, 111, 1, '');
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (1100, 1, 'ZHS-SETT', 'Zelvor N-HS sett 1 felt', 'Zelvor N-HS', 'EL 1401100', 16384, 0, NULL, 70311, 401100, 110, -1, 110, 4250.00, 3990.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, -1, NULL, 90, 0, 0, '', '', '', NULL, NULL, NULL),
 (1101, 1, 'ZN-SETT1', 'Zelvor N byggesett 1 felt', 'Zelvor N 1F', 'EL 1401101', 16384, 0, NULL, 70311, 401101, 111, -1, 111, 1890.00, 1750.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, -1, NULL, 90, 0, 0, '', '', '', NULL, NULL, NULL),
 (1102, 1, 'ZN-SETT2', 'Zelvor N byggesett 2 felt', 'Zelvor N 2F', 'EL 1401102', 16384, 0, NULL, 70311, 401102, 111, -1, 111, 2790.00, 2590.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, -1, NULL, 90, 0, 0, '', '', '', NULL, NULL, NULL),
 (1103, 1, 'ZN-SETT3', 'Zelvor N byggesett 3 felt', 'Zelvor N 3F', 'EL 1401103', 16384, 0, NULL, 70311, 401103, 111, -1, 111, 3690.00, 3390.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, -1, NULL, 90, 0, 0, '', '', '', NULL, NULL, NULL),
 (1104, 1, 'BOM-PAKKE4', 'Kabelbinder 200 mm, pose med 4', 'Kabelbinder', 'EL 1491104', 1, 0, 8, 70311, 491104, -1, -1, NULL, 12.35, 11.00, 1, 4, 4, NULL, 'MEK', 4, 4, -1, NULL, -1, NULL, 91, 0, 0, '', '', '', NULL, NULL, NULL),
 (1105, 1, 'BOM-PAKKE25', 'Ledning 2,5 mm² sort, kveil 2,5 m', 'Ledning 2,5', 'EL 1491105', 1, 1, 8, 70311, 491105, -1, -1, NULL, 7.50, 6.90, 1, 4, 4, NULL, 'MEK', 1, 2.5, -1, NULL, -1, NULL, 91, 0, 0, '', '', '', NULL, NULL, NULL),
 (1106, 1, 'BOM-UTGATT', 'Utgått merkeskilt', 'Merkeskilt', 'EL 1491106', 1, 0, 8, 70311, -1, -1, -1, NULL, 3.00, 2.50, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 91, 0, 0, '', '', '', NULL, NULL, NULL),
 (1107, 1, 'BOM-TOM', '', '', '', 1, 0, 8, 70311, 491107, -1, -1, NULL, 1.00, 1.00, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 91, 0, 0, '', '', '', NULL, NULL, NULL),
 (1108, 1, 'BOM-HALV', 'Merkelist, halv pakke', 'Merkelist', 'EL 1491108', 1, 0, 8, 70311, 491108, -1, -1, NULL, 4.40, 4.00, 1, 4, 4, NULL, 'MEK', 1, 0.5, -1, NULL, -1, NULL, 91, 0, 0, '', '', '', NULL, NULL, NULL),
 (1109, 1, 'BOM-GRUPPE', 'Monteringsgruppe', 'Gruppe', 'EL 1491109', 1, 0, 8, 70311, 491109, 112, -1, NULL, 0.00, 0.00, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 91, 0, 0, '', '', '', NULL, NULL, NULL);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES
 (1100, 110, 5), (1100, 111, 1), (1100, 13, 4), (1100, 112, 2),
 (1101, 110, 4), (1101, 111, 1), (1101, 13, 4),
 (1102, 110, 4), (1102, 111, 2), (1102, 13, 4),
 (1103, 110, 4), (1103, 111, 3), (1103, 13, 4);

-- rows for the kit property dialog
-- A busbar kit (product behaviour "-JdBKit", behaviour family 190): its
-- pole count "NbrePole" and the lists "NbrBPole", "-AxeJB" (a value twice),
-- "-HautJB" and "-LargJB" (models 40 and 41 of the busbar rows) in the
-- texts of its list values.
-- @database catalogue
INSERT INTO Behav VALUES (190, '-JdBKit', 'Samleskinnesett', 1, 60);
INSERT INTO BehFam VALUES (190, 190, 'QJB');
INSERT INTO BehFamComp VALUES (190, 190, 1);
INSERT INTO Model VALUES (190, 'NbrePole', 'Poltall', '', 1, 128, 256, '%d', 'DatShort_1');
INSERT INTO Model VALUES (191, 'NbrBPole', 'Skinner per pol', '', 3, 128, 16384, '%d', 'DatShort_1');
INSERT INTO Model VALUES (192, '-AxeJB', 'Akseavstand', 'mm', 3, 128, 16384, '%d', 'DatShort_1');
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (190, 1, 'QJB-KIT4', 'Samleskinnesett 4-polet', 'Sett 4P', 'EL 1379904', 1, 0, 5, 70311, 990190, 190, -1, NULL, 900.00, 850.00, 1, 3, 3, NULL, 'SKINNE', 1, 1, -1, NULL, -1, NULL, 53, 0, 0, '', '', '', 50, 52, NULL);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES (190, 190, 4);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue1, nValue2, nValue3, szOther) VALUES
 (190, 191, 0, 0, 0, '1;2;2'), (190, 192, 0, 0, 0, '185;185;240'), (190, 40, 0, 0, 0, '60;80;60'), (190, 41, 0, 0, 0, '10');

-- ---- Rows of the planner's busbar sets (helper "bus5") -------------------
-- (Ids of its own: behaviours, behaviour families, behaviour groups, sister
-- references and reference groups 125..134, references 1220..1249, busbar
-- rows 60..69.)
-- @database catalogue
-- Busbar systems of system type 4 (Zelvor) for the planner's enclosures
-- (BrovaneUsed 2 and 3, both with the planner's kind 2 and not the kind 4
-- of the busbar page): 3 poles of one pre-drilled 10 x 50 bar at a
-- centre distance of 60, depth mounting, bar mounting 0, fixing 0,
-- orientation 0, depth 400. ZN250 (busbar 60) in the envelope width 500 has
-- bars of 200 mm on the mechanism ZN-MEK200 (1221, panel ZNMEK2, 200 mm
-- along its "SMNH25") with a support distance of 100 at <= 25 kA; ZN400
-- (61) in the width 750 has bars of 1000 mm on ZN-MEK1000 (1220, panel
-- ZNMEK10, 1000 mm) with a support distance of 500 at <= 25 kA. Both take
-- the intermediate support ZN-MELLOM (1225, panel ZNSINT). ZN630 (62) in
-- the width 1000 sits on QSM-185, a mechanism that is no fictitious group.
INSERT INTO BusBar VALUES (60, 4, 50, 10, 3, 1, 60, 250, 'ZN250', 1, 0, 0, 2);
INSERT INTO BusBar VALUES (61, 4, 50, 10, 3, 1, 60, 400, 'ZN400', 1, 0, 0, 3);
INSERT INTO BusBar VALUES (62, 4, 50, 10, 3, 1, 60, 630, 'ZN630', 1, 0, 0, 2);
INSERT INTO BusBarMec VALUES (60, 1221, 1225, 60, 0, 0, '500', '400', 200, 0);
INSERT INTO BusBarMec VALUES (61, 1220, 1225, 61, 0, 0, '750', '400', 1000, 0);
INSERT INTO BusBarMec VALUES (62, 25, 1225, 62, 0, 0, '1000', '400', 500, 0);
INSERT INTO BusBarIcc VALUES (60, 60, 25, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO BusBarIcc VALUES (61, 61, 25, 0, 0, 0, 0, 0, 0, 0, 500, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO BusBarIcc VALUES (62, 62, 25, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO BusBarLink VALUES (60, 60, 60);
INSERT INTO BusBarLink VALUES (61, 61, 61);
INSERT INTO BusBarLink VALUES (62, 62, 62);
-- The mechanisms are fictitious groups ("-GrpFict" among their terminals,
-- behaviour group 125) of family 125, which asks for three end supports
-- "-SupJBLG" (ZN-ENDEST, 1222: one more than the two ends) and two bar
-- holders "TrHJB250" (ZN-HOLD250, 1223), and offers the profile "TrPrfT2"
-- (ZN-PROF2, 1224) without asking for it.
INSERT INTO Behav VALUES (125, '-SupJBLG', 'Endestøtte for samleskinner', 2, 105);
INSERT INTO Behav VALUES (126, 'TrHJB250', 'Skinneholder 250 A', 2, 105);
INSERT INTO Behav VALUES (127, 'TrPrfT2', 'Profil T2', 2, 105);
INSERT INTO BehFam VALUES (125, 40, 'ZNMEK');
INSERT INTO BehFamComp VALUES (125, 40, 1);
INSERT INTO BehFamComp VALUES (125, 125, 3);
INSERT INTO BehFamComp VALUES (125, 126, 2);
INSERT INTO BehFamComp VALUES (125, 127, 2);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte) VALUES (125, 125, 2, 125, 3);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte) VALUES (126, 125, 2, 126, 2);
INSERT INTO BehFamAccess VALUES (125, 1222);
INSERT INTO BehFamAccess VALUES (125, 1223);
INSERT INTO BehFamAccess VALUES (125, 1224);
INSERT INTO BehGrp VALUES (125, 'ZN mekanikk');
INSERT INTO BehTerm VALUES (125, 40, 1, '');
INSERT INTO BehGrp VALUES (126, 'ZN endestøtte');
INSERT INTO BehTerm VALUES (126, 125, 1, '');
INSERT INTO BehGrp VALUES (127, 'ZN skinneholder');
INSERT INTO BehTerm VALUES (127, 126, 1, '');
INSERT INTO BehGrp VALUES (128, 'ZN profil');
INSERT INTO BehTerm VALUES (128, 127, 1, '');
INSERT INTO SisterRef VALUES (125, 'ZNMEK10', 'Skinnebærer Zelvor 1000 mm');
INSERT INTO SisterRef VALUES (126, 'ZNMEK2', 'Skinnebærer Zelvor 200 mm');
INSERT INTO SisterRef VALUES (127, 'ZNSINT', 'Mellomstøtte Zelvor');
INSERT INTO RefGrp VALUES (125, 0, 'ZNMEK10', 0);
INSERT INTO RefGrp VALUES (126, 0, 'ZNMEK2', 0);
INSERT INTO RefGrp VALUES (127, 0, 'ZNSINT', 0);
INSERT INTO FindRefGrp VALUES (125, 125, 1);
INSERT INTO FindRefGrp VALUES (126, 126, 1);
INSERT INTO FindRefGrp VALUES (127, 127, 1);
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (1220, 1, 'ZN-MEK1000', 'Skinnebærer Zelvor 1000 mm', 'Skinnebærer 1000', 'EL 1381220', 1, 0, NULL, 70311, 991220, 125, -1, 125, 980.00, 910.00, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, 125, NULL, 54, 0, 0, '', '', '', NULL, NULL, NULL),
 (1221, 1, 'ZN-MEK200', 'Skinnebærer Zelvor 200 mm', 'Skinnebærer 200', 'EL 1381221', 1, 0, NULL, 70311, 991221, 125, -1, 125, 540.00, 500.00, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, 126, NULL, 54, 0, 0, '', '', '', NULL, NULL, NULL),
 (1222, 1, 'ZN-ENDEST', 'Endestøtte for skinnebærer Zelvor', 'Endestøtte', 'EL 1381222', 2, 0, NULL, 70311, 991222, -1, -1, 126, 45.00, 41.00, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 54, 0, 0, '', '', '', NULL, NULL, NULL),
 (1223, 1, 'ZN-HOLD250', 'Skinneholder 250 A for Zelvor', 'Skinneholder', 'EL 1381223', 2, 0, NULL, 70311, 991223, -1, -1, 127, 38.00, 35.00, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 54, 0, 0, '', '', '', NULL, NULL, NULL),
 (1224, 1, 'ZN-PROF2', 'Profil T2 for skinnebærer Zelvor', 'Profil T2', 'EL 1381224', 2, 0, NULL, 70311, 991224, -1, -1, 128, 66.00, 61.00, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 54, 0, 0, '', '', '', NULL, NULL, NULL),
 (1225, 1, 'ZN-MELLOM', 'Mellomstøtte for samleskinner Zelvor', 'Mellomstøtte', 'EL 1381225', 1, 0, NULL, 70311, 991225, -1, -1, NULL, 120.00, 110.00, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, 127, NULL, 54, 0, 0, '', '', '', NULL, NULL, NULL);

-- ---- Rows of the mounting's bar articles (helper "symbols") --------------
-- (Ids of its own: models and behaviour families 900..909, references
-- 1900..1919.)
-- Bar articles of the maker ("-BusBar", family 900) for bar sets of system
-- type 4 with a 7 x 70 mm section; each bar type ("-TypBar") is one case
-- of the bar set's length choice by the maximum bar length "-LENMAX"
-- (mm): type 91 QSK-1000 before QSK-200, type 93 QSK-3000 alone, type 94
-- QSK-1000K and QSK-2000K. (Articles of another maker are a test's own.)
-- @database catalogue
INSERT INTO Model VALUES (900, '-TypBar', 'Skinnetype', '', 1, 128, 256, '%d', 'DatShort_1');
INSERT INTO Model VALUES (901, '-LENMAX', 'Største skinnelengde', 'mm', 1, 128, 256, '%d', 'DatShort_1');
INSERT INTO BehFam VALUES (900, 5, 'QSK');
INSERT INTO BehFamComp VALUES (900, 5, 1);
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (1900, 1, 'QSK-1000', 'Samleskinne 7 x 70 mm, 1000 mm', 'Skinne 1000', 'EL 1371900', 1, 0, NULL, 70311, 991900, 900, -1, NULL, 610.00, 570.00, 1, 3, 3, NULL, 'SKINNE', 1, 1, -1, NULL, -1, NULL, 54, 0, 0, '', '', '', NULL, NULL, NULL),
 (1901, 1, 'QSK-200', 'Samleskinne 7 x 70 mm, 200 mm', 'Skinne 200', 'EL 1371901', 1, 0, NULL, 70311, 991901, 900, -1, NULL, 150.00, 140.00, 1, 3, 3, NULL, 'SKINNE', 1, 1, -1, NULL, -1, NULL, 54, 0, 0, '', '', '', NULL, NULL, NULL),
 (1902, 1, 'QSK-3000', 'Samleskinne 7 x 70 mm, 3000 mm', 'Skinne 3000', 'EL 1371902', 1, 0, NULL, 70311, 991902, 900, -1, NULL, 1650.00, 1540.00, 1, 3, 3, NULL, 'SKINNE', 1, 1, -1, NULL, -1, NULL, 54, 0, 0, '', '', '', NULL, NULL, NULL),
 (1903, 1, 'QSK-1000K', 'Samleskinne 7 x 70 mm, 1000 mm, kobber', 'Skinne 1000K', 'EL 1371903', 1, 0, NULL, 70311, 991903, 900, -1, NULL, 720.00, 670.00, 1, 3, 3, NULL, 'SKINNE', 1, 1, -1, NULL, -1, NULL, 54, 0, 0, '', '', '', NULL, NULL, NULL),
 (1904, 1, 'QSK-2000K', 'Samleskinne 7 x 70 mm, 2000 mm, kobber', 'Skinne 2000K', 'EL 1371904', 1, 0, NULL, 70311, 991904, 900, -1, NULL, 1390.00, 1290.00, 1, 3, 3, NULL, 'SKINNE', 1, 1, -1, NULL, -1, NULL, 54, 0, 0, '', '', '', NULL, NULL, NULL);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES
 (1900, 110, 4), (1900, 900, 91), (1900, 40, 70), (1900, 41, 7), (1900, 901, 1000),
 (1901, 110, 4), (1901, 900, 91), (1901, 40, 70), (1901, 41, 7), (1901, 901, 200),
 (1902, 110, 4), (1902, 900, 93), (1902, 40, 70), (1902, 41, 7), (1902, 901, 3000),
 (1903, 110, 4), (1903, 900, 94), (1903, 40, 70), (1903, 41, 7), (1903, 901, 1000),
 (1904, 110, 4), (1904, 900, 94), (1904, 40, 70), (1904, 41, 7), (1904, 901, 2000);

-- ---- Configuration rows of the cabinet configurators (helper "cfgrec6") ----
-- (Ids of its own: behaviours, behaviour families and groups, models,
-- sister references, reference groups and configurations 135..144,
-- references 1250..1299.)
-- The Zelvor families take the vignettes' "IP" as their highest IP code.
-- Zelvor N configurations of one position per standard size of the
-- vignettes (1, 2 and 3 spans of 10 steps), depths 400 and 250, both
-- classes and door kinds with gaps (IP base 3007, IP 1 4310 at 400 and
-- 3010 at 250); 135 needs "PlaCablH" for its highest degree, 140
-- "PanBTF". Configuration 141 has two positions (never offered); 142 and
-- 143 are the label-plate mounting type 1 at 1 span: 142 one article whose
-- sister rows hold the door mounting "MontDV", 143 no article at all and
-- the behaviours (-1, "PanBTF", "PlaCablH"). 144 is Zelvor S at 1 span.
-- The enclosures (1250..1264) have "-NbPasH" 10, "Largeur", "Prof" and
-- "Hauteur", the panels ZNSKAP1..3 of their width (sister references 135
-- to 137, the layout tree's enclosures of one to three spans) and the plinths
-- ZN-SOKKEL100/150 (1276, 1277) as accessories, beside the upright and the
-- mounting plate of their first group; ZN-1F400-I0 (1250) has an
-- integrated plinth ("Socle100"), ZN-2F400-I0 (1256) is a cabinet body
-- ("-CabUnim"). Sister rows: 1250 has the enclosure and its upright
-- ("Montant", ZN-MONTANT 1265) and a mounting plate in its first group,
-- side panels one by one and in a pack of two, a cabinet door before the
-- door, the back panel in group 4 and the form, roof and front articles;
-- 1256, 1258 and 1263 have the door mounting ZN-DORMONT (1274).
-- @database catalogue
UPDATE FamEnclosure SET nIPMax = 3010 WHERE nIdEnclosureFamily = 1;
UPDATE FamEnclosure SET nIPMax = 5510 WHERE nIdEnclosureFamily = 5;
INSERT INTO Behav VALUES (135, 'Door', 'Dør', 2, 123);
INSERT INTO Behav VALUES (136, 'PanFond', 'Bakplate', 2, 124);
INSERT INTO Behav VALUES (137, 'Pano_Lat', 'Sidevegg', 2, 125);
INSERT INTO Behav VALUES (138, 'Montant', 'Montant', 1, 126);
INSERT INTO Behav VALUES (139, '-Cabinet', 'Skapets egen del', 2, 127);
INSERT INTO Behav VALUES (140, 'PlaqMont', 'Monteringsplate', 2, 128);
INSERT INTO Behav VALUES (141, 'Socle100', 'Sokkel 100 mm', 2, 129);
INSERT INTO Behav VALUES (142, 'Socle150', 'Sokkel 150 mm', 2, 129);
INSERT INTO Behav VALUES (143, '-CabUnim', 'Skapkropp', 1, 200);
INSERT INTO Model VALUES (135, '-Form', 'Formdel', '', 3, 128, 256, '%d', 'DatShort_1');
INSERT INTO Model VALUES (136, '-TypToit', 'Taktype', '', 3, 128, 256, '%d', 'DatShort_1');
INSERT INTO Model VALUES (137, '-TypFron', 'Fronttype', '', 3, 128, 256, '%d', 'DatShort_1');
INSERT INTO Model VALUES (138, 'Largeur', 'Bredde', 'mm', 3, 128, 256, '%d', 'DatShort_1');
INSERT INTO Model VALUES (139, 'Hauteur', 'Høyde', 'mm', 3, 128, 256, '%d', 'DatShort_1');
INSERT INTO BehFam VALUES (135, 138, 'ZNMONTANT');
INSERT INTO BehFamComp VALUES (135, 138, 1);
INSERT INTO BehFam VALUES (136, 32, 'ZNSKAP');
INSERT INTO BehFamComp VALUES (136, 32, 1);
INSERT INTO BehFam VALUES (137, 141, 'ZNSOKKEL100');
INSERT INTO BehFamComp VALUES (137, 141, 1);
INSERT INTO BehFam VALUES (138, 142, 'ZNSOKKEL150');
INSERT INTO BehFamComp VALUES (138, 142, 1);
INSERT INTO BehFamAccess VALUES (136, 1265);
INSERT INTO BehFamAccess VALUES (136, 1275);
INSERT INTO BehFamAccess VALUES (136, 1276);
INSERT INTO BehFamAccess VALUES (136, 1277);
INSERT INTO BehGrp VALUES (135, 'ZN skap');
INSERT INTO BehTerm VALUES (135, 32, 1, '');
INSERT INTO BehGrp VALUES (136, 'ZN skap med sokkel');
INSERT INTO BehTerm VALUES (136, 32, 1, '');
INSERT INTO BehTerm VALUES (136, 141, 2, '');
INSERT INTO BehGrp VALUES (137, 'ZN skapkropp');
INSERT INTO BehTerm VALUES (137, 32, 1, '');
INSERT INTO BehTerm VALUES (137, 143, 2, '');
INSERT INTO BehGrp VALUES (138, 'ZN sidevegg');
INSERT INTO BehTerm VALUES (138, 137, 1, '');
INSERT INTO BehGrp VALUES (139, 'ZN dør');
INSERT INTO BehTerm VALUES (139, 135, 1, '');
INSERT INTO BehGrp VALUES (140, 'ZN skapdør');
INSERT INTO BehTerm VALUES (140, 135, 1, '');
INSERT INTO BehTerm VALUES (140, 139, 2, '');
INSERT INTO BehGrp VALUES (141, 'ZN bakplate');
INSERT INTO BehTerm VALUES (141, 136, 1, '');
INSERT INTO BehGrp VALUES (142, 'ZN dørmontasje');
INSERT INTO BehTerm VALUES (142, 17, 1, '');
INSERT INTO BehGrp VALUES (143, 'ZN monteringsplate');
INSERT INTO BehTerm VALUES (143, 140, 1, '');
INSERT INTO SisterRef VALUES (135, 'ZNSKAP', 'Skap Zelvor');
INSERT INTO RefGrp VALUES (135, 0, 'ZNSKAP1', 0);
INSERT INTO FindRefGrp VALUES (135, 135, 1);
INSERT INTO SisterRef VALUES (136, 'ZNSKAP2F', 'Skap Zelvor 2 felt');
INSERT INTO RefGrp VALUES (136, 0, 'ZNSKAP2', 0);
INSERT INTO FindRefGrp VALUES (136, 136, 1);
INSERT INTO SisterRef VALUES (137, 'ZNSKAP3F', 'Skap Zelvor 3 felt');
INSERT INTO RefGrp VALUES (137, 0, 'ZNSKAP3', 0);
INSERT INTO FindRefGrp VALUES (137, 137, 1);
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (1250, 1, 'ZN-1F400-I0', 'Zelvor N skap 1 felt, dybde 400, klasse I, uten dør', 'ZN 1F 400', 'EL 1401250', 16384, 0, NULL, 70311, 491250, 136, -1, 136, 2300.00, 2139.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 135, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1251, 1, 'ZN-1F400-I1', 'Zelvor N skap 1 felt, dybde 400, klasse I, med dør', 'ZN 1F 400', 'EL 1401251', 16384, 0, NULL, 70311, 491251, 136, -1, 135, 2300.00, 2139.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 135, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1252, 1, 'ZN-1F400-II1', 'Zelvor N skap 1 felt, dybde 400, klasse II, med dør', 'ZN 1F 400', 'EL 1401252', 16384, 0, NULL, 70311, 491252, 136, -1, 135, 2300.00, 2139.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 135, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1253, 1, 'ZN-1F400-II2', 'Zelvor N skap 1 felt, dybde 400, klasse II, glassdør', 'ZN 1F 400', 'EL 1401253', 16384, 0, NULL, 70311, 491253, 136, -1, 135, 2300.00, 2139.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 135, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1254, 1, 'ZN-1F250-I0', 'Zelvor N skap 1 felt, dybde 250, klasse I, uten dør', 'ZN 1F 250', 'EL 1401254', 16384, 0, NULL, 70311, 491254, 136, -1, 135, 2300.00, 2139.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 135, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1255, 1, 'ZN-1F250-II0', 'Zelvor N skap 1 felt, dybde 250, klasse II, uten dør', 'ZN 1F 250', 'EL 1401255', 16384, 0, NULL, 70311, 491255, 136, -1, 135, 2300.00, 2139.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 135, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1256, 1, 'ZN-2F400-I0', 'Zelvor N skap 2 felt, dybde 400, klasse I, uten dør', 'ZN 2F 400', 'EL 1401256', 16384, 0, NULL, 70311, 491256, 136, -1, 137, 3100.00, 2883.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 136, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1257, 1, 'ZN-2F400-I1', 'Zelvor N skap 2 felt, dybde 400, klasse I, med dør', 'ZN 2F 400', 'EL 1401257', 16384, 0, NULL, 70311, 491257, 136, -1, 135, 3100.00, 2883.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 136, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1258, 1, 'ZN-2F400-II0', 'Zelvor N skap 2 felt, dybde 400, klasse II, uten dør', 'ZN 2F 400', 'EL 1401258', 16384, 0, NULL, 70311, 491258, 136, -1, 135, 3100.00, 2883.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 136, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1259, 1, 'ZN-2F250-I0', 'Zelvor N skap 2 felt, dybde 250, klasse I, uten dør', 'ZN 2F 250', 'EL 1401259', 16384, 0, NULL, 70311, 491259, 136, -1, 135, 3100.00, 2883.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 136, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1260, 1, 'ZN-3F400-I0', 'Zelvor N skap 3 felt, dybde 400, klasse I, uten dør', 'ZN 3F 400', 'EL 1401260', 16384, 0, NULL, 70311, 491260, 136, -1, 135, 3900.00, 3627.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 137, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1261, 1, 'ZN-3F400-II0', 'Zelvor N skap 3 felt, dybde 400, klasse II, uten dør', 'ZN 3F 400', 'EL 1401261', 16384, 0, NULL, 70311, 491261, 136, -1, 135, 3900.00, 3627.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 137, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1262, 1, 'ZN-3F250-I0', 'Zelvor N skap 3 felt, dybde 250, klasse I, uten dør', 'ZN 3F 250', 'EL 1401262', 16384, 0, NULL, 70311, 491262, 136, -1, 135, 3900.00, 3627.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 137, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1263, 1, 'ZN-1F400-DV', 'Zelvor N skap 1 felt, dybde 400, klasse I, uten dør', 'ZN 1F 400', 'EL 1401263', 16384, 0, NULL, 70311, 491263, 136, -1, 135, 2300.00, 2139.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 135, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1264, 1, 'ZS-1F400-I0', 'Zelvor S skap 1 felt, dybde 400, klasse I, uten dør', 'ZS 1F 400', 'EL 1401264', 16384, 0, NULL, 70311, 491264, 136, -1, 135, 2300.00, 2139.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 135, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1265, 1, 'ZN-MONTANT', 'Montant Zelvor N 10 trinn', 'Montant', 'EL 1401265', 1, 0, NULL, 70311, 491265, 135, -1, NULL, 190.00, 176.70, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1266, 1, 'ZN-SIDE1', 'Sidevegg Zelvor N', 'Sidevegg', 'EL 1401266', 2, 0, NULL, 70311, 491266, -1, -1, 138, 200.00, 186.00, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1267, 1, 'ZN-SIDE2', 'Sidevegger Zelvor N, pakke med 2', 'Sidevegger', 'EL 1401267', 2, 0, NULL, 70311, 491267, -1, -1, 138, 210.00, 195.30, 1, 4, 4, NULL, 'MEK', 1, 2, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1268, 1, 'ZN-DOR', 'Dør Zelvor N', 'Dør', 'EL 1401268', 2, 0, NULL, 70311, 491268, -1, -1, 139, 220.00, 204.60, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1269, 1, 'ZN-SKAPDOR', 'Skapdør Zelvor N', 'Skapdør', 'EL 1401269', 2, 0, NULL, 70311, 491269, -1, -1, 140, 230.00, 213.90, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1270, 1, 'ZN-BAKPL', 'Bakplate Zelvor N', 'Bakplate', 'EL 1401270', 2, 0, NULL, 70311, 491270, -1, -1, 141, 240.00, 223.20, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1271, 1, 'ZN-FORM', 'Formdel Zelvor N', 'Formdel', 'EL 1401271', 2, 0, NULL, 70311, 491271, -1, -1, NULL, 250.00, 232.50, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1272, 1, 'ZN-TAK', 'Tak Zelvor N', 'Tak', 'EL 1401272', 2, 0, NULL, 70311, 491272, -1, -1, NULL, 260.00, 241.80, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1273, 1, 'ZN-FRONT', 'Front Zelvor N', 'Front', 'EL 1401273', 2, 0, NULL, 70311, 491273, -1, -1, NULL, 270.00, 251.10, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1274, 1, 'ZN-DORMONT', 'Montering i dør Zelvor N', 'Dørmontasje', 'EL 1401274', 2, 0, NULL, 70311, 491274, -1, -1, 142, 280.00, 260.40, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1275, 1, 'ZN-MONTPL', 'Monteringsplate Zelvor N', 'Monteringsplate', 'EL 1401275', 2, 0, NULL, 70311, 491275, -1, -1, 143, 290.00, 269.70, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1276, 1, 'ZN-SOKKEL100', 'Sokkel 100 mm Zelvor N', 'Sokkel 100', 'EL 1401276', 2, 0, NULL, 70311, 491276, 137, -1, NULL, 300.00, 279.00, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1277, 1, 'ZN-SOKKEL150', 'Sokkel 150 mm Zelvor N', 'Sokkel 150', 'EL 1401277', 2, 0, NULL, 70311, 491277, 138, -1, NULL, 310.00, 288.30, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES
 (1250, 13, 10), (1250, 138, 250), (1250, 12, 400), (1250, 139, 800), (1250, 110, 4), (1251, 13, 10),
 (1251, 138, 250), (1251, 12, 400), (1251, 139, 800), (1251, 110, 4), (1252, 13, 10), (1252, 138, 250),
 (1252, 12, 400), (1252, 139, 800), (1252, 110, 4), (1253, 13, 10), (1253, 138, 250), (1253, 12, 400),
 (1253, 139, 800), (1253, 110, 4), (1254, 13, 10), (1254, 138, 250), (1254, 12, 250), (1254, 139, 800),
 (1254, 110, 4), (1255, 13, 10), (1255, 138, 250), (1255, 12, 250), (1255, 139, 800), (1255, 110, 4),
 (1256, 13, 10), (1256, 138, 500), (1256, 12, 400), (1256, 139, 800), (1256, 110, 4), (1257, 13, 10),
 (1257, 138, 500), (1257, 12, 400), (1257, 139, 800), (1257, 110, 4), (1258, 13, 10), (1258, 138, 500),
 (1258, 12, 400), (1258, 139, 800), (1258, 110, 4), (1259, 13, 10), (1259, 138, 500), (1259, 12, 250),
 (1259, 139, 800), (1259, 110, 4), (1260, 13, 10), (1260, 138, 750), (1260, 12, 400), (1260, 139, 800),
 (1260, 110, 4), (1261, 13, 10), (1261, 138, 750), (1261, 12, 400), (1261, 139, 800), (1261, 110, 4),
 (1262, 13, 10), (1262, 138, 750), (1262, 12, 250), (1262, 139, 800), (1262, 110, 4), (1263, 13, 10),
 (1263, 138, 250), (1263, 12, 400), (1263, 139, 800), (1263, 110, 4), (1264, 13, 10), (1264, 138, 250),
 (1264, 12, 400), (1264, 139, 800), (1264, 110, 4), (1265, 13, 10), (1265, 110, 4), (1271, 135, 1),
 (1272, 136, 2), (1273, 137, 0), (1273, 135, 0), (1276, 110, 4), (1276, 138, 250), (1276, 12, 400),
 (1276, 139, 100), (1277, 110, 4), (1277, 138, 250), (1277, 12, 400), (1277, 139, 150);
INSERT INTO EnclosureConfig VALUES (135, 1, 'ZN 1 felt 400', 3007, 4310, 3010, 400, 15, -1, -1, -1);
INSERT INTO EnclosureConfig VALUES (136, 1, 'ZN 1 felt 250', 3007, 3010, 3010, 250, -1, -1, -1, -1);
INSERT INTO EnclosureConfig VALUES (137, 1, 'ZN 2 felt 400', 3007, 4310, 3010, 400, -1, -1, -1, -1);
INSERT INTO EnclosureConfig VALUES (138, 1, 'ZN 2 felt 250', 3007, 3010, 3010, 250, -1, -1, -1, -1);
INSERT INTO EnclosureConfig VALUES (139, 1, 'ZN 3 felt 400', 3007, 4310, 3010, 400, -1, -1, -1, -1);
INSERT INTO EnclosureConfig VALUES (140, 1, 'ZN 3 felt 250', 3007, 3010, 3010, 250, 16, -1, -1, -1);
INSERT INTO EnclosureConfig VALUES (141, 1, 'ZN 1 felt delt', 3007, 4310, 3010, 400, -1, -1, -1, -1);
INSERT INTO EnclosureConfig VALUES (142, 1, 'ZN 1 felt dørmontasje', 3007, 4310, 3010, 400, -1, -1, -1, 1);
INSERT INTO EnclosureConfig VALUES (143, 1, 'ZN 1 felt uten skap', 3007, 4310, 3010, 400, -1, 16, 15, 1);
INSERT INTO EnclosureConfig VALUES (144, 5, 'ZS 1 felt 400', 5507, 5510, 5510, 400, -1, -1, -1, -1);
INSERT INTO RefInConf VALUES (135, 1, 1, 10, 1251, -1, 1250, 1252, 1253, -1);
INSERT INTO RefInConf VALUES (136, 1, 1, 10, -1, -1, 1254, -1, -1, 1255);
INSERT INTO RefInConf VALUES (137, 1, 2, 10, 1257, -1, 1256, -1, -1, 1258);
INSERT INTO RefInConf VALUES (138, 1, 2, 10, -1, -1, 1259, -1, -1, -1);
INSERT INTO RefInConf VALUES (139, 1, 3, 10, -1, -1, 1260, -1, -1, 1261);
INSERT INTO RefInConf VALUES (140, 1, 3, 10, -1, -1, 1262, -1, -1, -1);
INSERT INTO RefInConf VALUES (141, 1, 1, 10, -1, -1, 1250, -1, -1, -1);
INSERT INTO RefInConf VALUES (141, 2, 1, 10, -1, -1, 1250, -1, -1, -1);
INSERT INTO RefInConf VALUES (142, 1, 1, 10, -1, -1, 1263, -1, -1, -1);
INSERT INTO RefInConf VALUES (143, 1, 1, 10, -1, -1, -1, -1, -1, -1);
INSERT INTO RefInConf VALUES (144, 1, 1, 10, -1, -1, 1264, -1, -1, -1);
INSERT INTO SisterRefInConf VALUES (1250, 3, 1266, 2);
INSERT INTO SisterRefInConf VALUES (1250, 1, 1250, 1);
INSERT INTO SisterRefInConf VALUES (1250, 2, 1265, 1);
INSERT INTO SisterRefInConf VALUES (1250, 4, 1267, 2);
INSERT INTO SisterRefInConf VALUES (1250, 5, 1269, 3);
INSERT INTO SisterRefInConf VALUES (1250, 6, 1268, 3);
INSERT INTO SisterRefInConf VALUES (1250, 7, 1270, 4);
INSERT INTO SisterRefInConf VALUES (1250, 8, 1275, 1);
INSERT INTO SisterRefInConf VALUES (1250, 9, 1271, 5);
INSERT INTO SisterRefInConf VALUES (1250, 10, 1272, 5);
INSERT INTO SisterRefInConf VALUES (1250, 11, 1273, 5);
INSERT INTO SisterRefInConf VALUES (1256, 1, 1256, 1);
INSERT INTO SisterRefInConf VALUES (1256, 2, 1274, 2);
INSERT INTO SisterRefInConf VALUES (1257, 1, 1257, 1);
INSERT INTO SisterRefInConf VALUES (1258, 1, 1258, 1);
INSERT INTO SisterRefInConf VALUES (1258, 2, 1274, 2);
INSERT INTO SisterRefInConf VALUES (1263, 1, 1263, 1);
INSERT INTO SisterRefInConf VALUES (1263, 2, 1274, 2);

-- ---- Rows of the Zelvor configurator's mounting (helper "zelvor") ----------
-- (Ids of its own: behaviour groups and configurations 145..154,
-- references 1278..1299.)
-- The vignettes' standard sizes are 1, 2 and 3 spans of 10 steps (own zones
-- at the top right corner of each size): the rows above and these are keyed
-- to them. Zelvor S gets its 2- and 3-span configurations (depth 400):
-- ZS-2F400-I0 (1278) without a door, ZS-2F400-I1 (1279) with a full door and
-- an integrated 150 mm plinth ("Socle150"), ZS-3F400-I0 (1280); 146 needs
-- "PlaCablH" for its highest degree. Every enclosure article a
-- configuration names has its sister rows: itself and the upright
-- ZN-MONTANT (1265) in its first group, the back panel in another group,
-- the door where the article has one and, for the 1-span articles, the side
-- panels one by one and in a pack of two. The frame's articles of system
-- type 4: uprights ("-UpRight", family 146) of 5, 10 and 12 steps
-- (1281..1283) and crossbars ("Tr_Mt", family 147) of 1 and 2 spans and of 3
-- spans sold by four (1284..1286).
-- @database catalogue
INSERT INTO BehGrp VALUES (145, 'ZS skap med sokkel');
INSERT INTO BehTerm VALUES (145, 32, 1, '');
INSERT INTO BehTerm VALUES (145, 142, 2, '');
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (1278, 1, 'ZS-2F400-I0', 'Zelvor S skap 2 felt, dybde 400, klasse I, uten dør', 'ZS 2F 400', 'EL 1401278', 16384, 0, NULL, 70311, 491278, 136, -1, 135, 3300.00, 3069.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 136, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1279, 1, 'ZS-2F400-I1', 'Zelvor S skap 2 felt, dybde 400, klasse I, med dør og sokkel', 'ZS 2F 400', 'EL 1401279', 16384, 0, NULL, 70311, 491279, 136, -1, 145, 3700.00, 3441.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 136, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1280, 1, 'ZS-3F400-I0', 'Zelvor S skap 3 felt, dybde 400, klasse I, uten dør', 'ZS 3F 400', 'EL 1401280', 16384, 0, NULL, 70311, 491280, 136, -1, 135, 4100.00, 3813.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 137, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES
 (1278, 13, 10), (1278, 138, 500), (1278, 12, 400), (1278, 139, 800), (1278, 110, 4),
 (1279, 13, 10), (1279, 138, 500), (1279, 12, 400), (1279, 139, 800), (1279, 110, 4),
 (1280, 13, 10), (1280, 138, 750), (1280, 12, 400), (1280, 139, 800), (1280, 110, 4);
INSERT INTO EnclosureConfig VALUES (145, 5, 'ZS 2 felt 400', 5507, 5510, 5510, 400, -1, -1, -1, -1);
INSERT INTO EnclosureConfig VALUES (146, 5, 'ZS 3 felt 400', 5507, 5510, 5510, 400, 15, -1, -1, -1);
INSERT INTO RefInConf VALUES (145, 1, 2, 10, 1279, -1, 1278, -1, -1, -1);
INSERT INTO RefInConf VALUES (146, 1, 3, 10, -1, -1, 1280, -1, -1, -1);
INSERT INTO SisterRefInConf VALUES
 (1251, 1, 1251, 1), (1251, 2, 1265, 1), (1251, 3, 1266, 2), (1251, 4, 1267, 2), (1251, 5, 1268, 3), (1251, 6, 1270, 4),
 (1252, 1, 1252, 1), (1252, 2, 1265, 1), (1252, 3, 1266, 2), (1252, 4, 1268, 3), (1252, 5, 1270, 4),
 (1253, 1, 1253, 1), (1253, 2, 1265, 1), (1253, 3, 1267, 2), (1253, 4, 1268, 3), (1253, 5, 1270, 4),
 (1254, 1, 1254, 1), (1254, 2, 1265, 1), (1254, 3, 1270, 4),
 (1255, 1, 1255, 1), (1255, 2, 1265, 1), (1255, 3, 1270, 4),
 (1257, 2, 1265, 1), (1257, 3, 1268, 3), (1257, 4, 1270, 4),
 (1259, 1, 1259, 1), (1259, 2, 1265, 1), (1259, 3, 1270, 4),
 (1260, 1, 1260, 1), (1260, 2, 1265, 1), (1260, 3, 1270, 4),
 (1261, 1, 1261, 1), (1261, 2, 1265, 1), (1261, 3, 1270, 4),
 (1262, 1, 1262, 1), (1262, 2, 1265, 1), (1262, 3, 1270, 4),
 (1264, 1, 1264, 1), (1264, 2, 1265, 1), (1264, 3, 1270, 4),
 (1278, 1, 1278, 1), (1278, 2, 1265, 1), (1278, 3, 1270, 4),
 (1279, 1, 1279, 1), (1279, 2, 1265, 1), (1279, 3, 1268, 3), (1279, 4, 1270, 4),
 (1280, 1, 1280, 1), (1280, 2, 1265, 1), (1280, 3, 1270, 4);
INSERT INTO Behav VALUES (145, 'Tr_Mt', 'Traverse', 1, 200);
INSERT INTO BehFam VALUES (146, 35, 'ZNSTOLPE');
INSERT INTO BehFamComp VALUES (146, 35, 1);
INSERT INTO BehFam VALUES (147, 145, 'ZNTRAVERS');
INSERT INTO BehFamComp VALUES (147, 145, 1);
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (1281, 1, 'ZN-STOLPE5', 'Stolpe Zelvor 5 trinn', 'Stolpe 5', 'EL 1401281', 1, 0, NULL, 70311, 491281, 146, -1, NULL, 95.00, 88.35, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1282, 1, 'ZN-STOLPE10', 'Stolpe Zelvor 10 trinn', 'Stolpe 10', 'EL 1401282', 1, 0, NULL, 70311, 491282, 146, -1, NULL, 150.00, 139.50, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1283, 1, 'ZN-STOLPE12', 'Stolpe Zelvor 12 trinn', 'Stolpe 12', 'EL 1401283', 1, 0, NULL, 70311, 491283, 146, -1, NULL, 170.00, 158.10, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1284, 1, 'ZN-TRAV1', 'Traverse Zelvor 1 felt', 'Traverse 1', 'EL 1401284', 1, 0, NULL, 70311, 491284, 147, -1, NULL, 40.00, 37.20, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1285, 1, 'ZN-TRAV2', 'Traverse Zelvor 2 felt', 'Traverse 2', 'EL 1401285', 1, 0, NULL, 70311, 491285, 147, -1, NULL, 60.00, 55.80, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1286, 1, 'ZN-TRAV3', 'Traverser Zelvor 3 felt, pakke med 4', 'Traverse 3', 'EL 1401286', 1, 0, NULL, 70311, 491286, 147, -1, NULL, 280.00, 260.40, 1, 4, 4, NULL, 'MEK', 4, 4, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES
 (1281, 13, 5), (1281, 110, 4), (1282, 13, 10), (1282, 110, 4), (1283, 13, 12), (1283, 110, 4),
 (1284, 111, 1), (1284, 110, 4), (1285, 111, 2), (1285, 110, 4), (1286, 111, 3), (1286, 110, 4);

-- ---- Rows of the boards' wiring accessories (helper "wiring") --------------
-- (Ids of its own: models, behaviours and behaviour families 160..169,
-- references 1300..1319; the lengths are the bar rows' "-LENMAX", 901.)
-- Zelvor (system type 4): horizontal ducts "-TrunkH" of 250, 500 and 750
-- ("-LENMAX"), the wire guide "-Lyre" with its support "-SupLyre" (sold by
-- 2), the duct cover "-Cover" of 900; no duct support. Tessik IP4 (260):
-- ducts of 250 (sold by 10), 500 and 750, the vertical duct "-VTrunk" of
-- 750, the duct support "-TrunkBs" (sold by 4) and a wire guide without
-- its support. Tessik IP5 (772) has none of them. The Zelvor N kits
-- ZN-SETT1..3 get rails ("-NbRailM") and rows ("-NbrRow"): 3 and 2, 2 and
-- 2, 1 and 1; ZN-SETTK (1310) is a 2-span kit of 2 rails with its own
-- trunking ("-WithTrk"), ZN-SETTC (1311) a 1-span kit of 4 steps that
-- takes a duct cover ("-CF_Gcp").
-- @database catalogue
INSERT INTO Model VALUES (161, '-NbRailM', 'Antall skinner', '', 3, 128, 256, '%d', 'DatShort_1');
INSERT INTO Model VALUES (162, '-NbrRow', 'Antall rader', '', 3, 128, 256, '%d', 'DatShort_1');
INSERT INTO Behav VALUES (160, '-TrunkH', 'Horisontal kabelkanal', 1, 200);
INSERT INTO Behav VALUES (161, '-Lyre', 'Ledningsføring', 1, 200);
INSERT INTO Behav VALUES (162, '-SupLyre', 'Holder for ledningsføring', 1, 200);
INSERT INTO Behav VALUES (163, '-Cover', 'Deksel', 1, 200);
INSERT INTO Behav VALUES (164, '-VTrunk', 'Vertikal kabelkanal', 1, 200);
INSERT INTO Behav VALUES (165, '-TrunkBs', 'Kanalholder', 1, 200);
INSERT INTO Behav VALUES (166, '-WithTrk', 'Med egen kanal', 1, 200);
INSERT INTO Behav VALUES (167, '-CF_Gcp', 'Med deksel', 1, 200);
INSERT INTO BehFam VALUES (160, 160, 'KANALH');
INSERT INTO BehFam VALUES (161, 161, 'LEDNFOR');
INSERT INTO BehFam VALUES (162, 162, 'LEDNHOLD');
INSERT INTO BehFam VALUES (163, 163, 'DEKSEL');
INSERT INTO BehFam VALUES (164, 164, 'KANALV');
INSERT INTO BehFam VALUES (165, 165, 'KANALHOLD');
INSERT INTO BehFam VALUES (166, 111, 'ZELVORKITK');
INSERT INTO BehFam VALUES (167, 111, 'ZELVORKITD');
INSERT INTO BehFamComp VALUES (160, 160, 1);
INSERT INTO BehFamComp VALUES (161, 161, 1);
INSERT INTO BehFamComp VALUES (162, 162, 1);
INSERT INTO BehFamComp VALUES (163, 163, 1);
INSERT INTO BehFamComp VALUES (164, 164, 1);
INSERT INTO BehFamComp VALUES (165, 165, 1);
INSERT INTO BehFamComp VALUES (166, 111, 1);
INSERT INTO BehFamComp VALUES (166, 166, 1);
INSERT INTO BehFamComp VALUES (167, 111, 1);
INSERT INTO BehFamComp VALUES (167, 167, 1);
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (1300, 1, 'ZN-KANAL1', 'Kabelkanal Zelvor 1 felt', 'Kanal 1F', 'EL 1401300', 1, 0, NULL, 70311, 491300, 160, -1, NULL, 45.00, 41.85, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 93, 0, 0, '', '', '', NULL, NULL, NULL),
 (1301, 1, 'ZN-KANAL2', 'Kabelkanal Zelvor 2 felt', 'Kanal 2F', 'EL 1401301', 1, 0, NULL, 70311, 491301, 160, -1, NULL, 65.00, 60.45, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 93, 0, 0, '', '', '', NULL, NULL, NULL),
 (1302, 1, 'ZN-KANAL3', 'Kabelkanal Zelvor 3 felt', 'Kanal 3F', 'EL 1401302', 1, 0, NULL, 70311, 491302, 160, -1, NULL, 85.00, 79.05, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 93, 0, 0, '', '', '', NULL, NULL, NULL),
 (1303, 1, 'ZN-LYRE', 'Ledningsføring Zelvor', 'Ledningsføring', 'EL 1401303', 1, 0, NULL, 70311, 491303, 161, -1, NULL, 12.00, 11.16, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 93, 0, 0, '', '', '', NULL, NULL, NULL),
 (1304, 1, 'ZN-LYREHOLD', 'Holder for ledningsføring Zelvor, pakke med 2', 'Holder', 'EL 1401304', 1, 0, NULL, 70311, 491304, 162, -1, NULL, 14.00, 13.02, 1, 4, 4, NULL, 'MEK', 2, 2, -1, NULL, -1, NULL, 93, 0, 0, '', '', '', NULL, NULL, NULL),
 (1305, 1, 'ZN-DEKSEL', 'Kanaldeksel Zelvor 900 mm', 'Deksel', 'EL 1401305', 1, 0, NULL, 70311, 491305, 163, -1, NULL, 30.00, 27.90, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 93, 0, 0, '', '', '', NULL, NULL, NULL),
 (1306, 1, 'TS-KANAL1', 'Kabelkanal Tessik 250 mm, pakke med 10', 'Kanal 250', 'EL 1401306', 1, 0, NULL, 70311, 491306, 160, -1, NULL, 250.00, 232.50, 1, 4, 4, NULL, 'MEK', 10, 10, -1, NULL, -1, NULL, 93, 0, 0, '', '', '', NULL, NULL, NULL),
 (1307, 1, 'TS-KANAL2', 'Kabelkanal Tessik 500 mm', 'Kanal 500', 'EL 1401307', 1, 0, NULL, 70311, 491307, 160, -1, NULL, 40.00, 37.20, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 93, 0, 0, '', '', '', NULL, NULL, NULL),
 (1308, 1, 'TS-KANAL3', 'Kabelkanal Tessik 750 mm', 'Kanal 750', 'EL 1401308', 1, 0, NULL, 70311, 491308, 160, -1, NULL, 55.00, 51.15, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 93, 0, 0, '', '', '', NULL, NULL, NULL),
 (1309, 1, 'TS-VKANAL', 'Vertikal kabelkanal Tessik 750 mm', 'Vertikal kanal', 'EL 1401309', 1, 0, NULL, 70311, 491309, 164, -1, NULL, 60.00, 55.80, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 93, 0, 0, '', '', '', NULL, NULL, NULL),
 (1310, 1, 'ZN-SETTK', 'Zelvor N byggesett 2 felt med kanal', 'Zelvor N 2F K', 'EL 1401310', 16384, 0, NULL, 70311, 491310, 166, -1, 111, 2990.00, 2790.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, -1, NULL, 90, 0, 0, '', '', '', NULL, NULL, NULL),
 (1311, 1, 'ZN-SETTC', 'Zelvor N byggesett 1 felt med deksel', 'Zelvor N 1F D', 'EL 1401311', 16384, 0, NULL, 70311, 491311, 167, -1, 111, 1990.00, 1850.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, -1, NULL, 90, 0, 0, '', '', '', NULL, NULL, NULL),
 (1312, 1, 'TS-KANALHOLD', 'Kanalholder Tessik, pakke med 4', 'Kanalholder', 'EL 1401312', 1, 0, NULL, 70311, 491312, 165, -1, NULL, 20.00, 18.60, 1, 4, 4, NULL, 'MEK', 4, 4, -1, NULL, -1, NULL, 93, 0, 0, '', '', '', NULL, NULL, NULL),
 (1313, 1, 'TS-LYRE', 'Ledningsføring Tessik', 'Ledningsføring', 'EL 1401313', 1, 0, NULL, 70311, 491313, 161, -1, NULL, 12.00, 11.16, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 93, 0, 0, '', '', '', NULL, NULL, NULL);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES
 (1300, 110, 4), (1300, 901, 250), (1301, 110, 4), (1301, 901, 500), (1302, 110, 4), (1302, 901, 750),
 (1303, 110, 4), (1304, 110, 4), (1305, 110, 4), (1305, 901, 900),
 (1306, 110, 260), (1306, 901, 250), (1307, 110, 260), (1307, 901, 500), (1308, 110, 260), (1308, 901, 750),
 (1309, 110, 260), (1309, 901, 750), (1312, 110, 260), (1313, 110, 260),
 (1310, 110, 4), (1310, 111, 2), (1310, 161, 2), (1310, 162, 2), (1310, 13, 4),
 (1311, 110, 4), (1311, 111, 1), (1311, 161, 2), (1311, 162, 2), (1311, 13, 4),
 (1101, 161, 3), (1101, 162, 2), (1102, 161, 2), (1102, 162, 2), (1103, 161, 1), (1103, 162, 1);

-- ---- Rows of the Zelvor frame (helper "frame") -----------------------------
-- (Ids of its own: models and behaviours 200..209, references 1320..1339.)
-- The crossbars ("Tr_Mt", family 147) of 4 and 5 spans complete those of 1,
-- 2 and 3 (1284..1286). Two devices two spans (500 mm) wide and two steps
-- high, the library symbols QBRYT2F and QMAAL2F (zelvor-frame.sym): the
-- load switch ZN-BRYTER2F, whose "-PsgMt" ("Passerer montant") 0 keeps the
-- frame's upright from passing behind it, and the meter ZN-MAALER2F, "-PsgMt"
-- 1, behind which it passes.
-- @database catalogue
INSERT INTO Model VALUES (200, '-PsgMt', 'Passerer montant', '', 3, 128, 256, '%d', 'DatShort_1');
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (1320, 1, 'ZN-TRAV4', 'Traverse Zelvor 4 felt', 'Traverse 4', 'EL 1401320', 1, 0, NULL, 70311, 491320, 147, -1, NULL, 80.00, 74.40, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1321, 1, 'ZN-TRAV5', 'Traverse Zelvor 5 felt', 'Traverse 5', 'EL 1401321', 1, 0, NULL, 70311, 491321, 147, -1, NULL, 100.00, 93.00, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1322, 1, 'ZN-BRYTER2F', 'Lastbryter 125 A, 2 felt bred', 'Lastbryter 2F', 'EL 1401322', 1, 0, NULL, 70311, 491322, -1, -1, NULL, 1450.00, 1348.50, 1, 1, 1, NULL, 'DISJ', 1, 1, -1, NULL, -1, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1323, 1, 'ZN-MAALER2F', 'Energimåler 3-fase, 2 felt bred', 'Måler 2F', 'EL 1401323', 1, 0, NULL, 70311, 491323, -1, -1, NULL, 2100.00, 1953.00, 1, 1, 1, NULL, 'DISJ', 1, 1, -1, NULL, -1, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES
 (1320, 111, 4), (1320, 110, 4), (1321, 111, 5), (1321, 110, 4), (1322, 200, 0), (1323, 200, 1);

-- ---- Rows of the Zelvor configurator's parts (helper "parts") -------------
-- (Ids of its own: behaviours, behaviour families and groups, sister
-- references and reference groups 210..219, references 1340..1369.)
-- The enclosures' family (136) gets the joints ZN-SKJOTH ("AccH_ARM", sold
-- by 2, 1343) and ZN-SKJOTV ("AccV_ARM", 1344) and the cable plate
-- ZN-KABELPL ("PlaCablH", 4 in its family: 2 per end of a stack, 1349) as
-- accessories. ZN-5F400 (1341) is a 5-span enclosure with an integrated
-- 100 mm plinth whose panels are a body (ZSKAP5), a plinth (ZSOKKEL) and
-- two door panels (ZDORPV, ZDORPH); its sister rows hold a side-panel pack
-- of two with a panel name per side (ZN-SIDE2P, 1352), the door ZN-DOR2
-- with two panel names (1340) and the back panel. TP-SOKKEL100 (1342) is a
-- 100 mm plinth of system type 8, 1249 wide (one less than ZN-5F400), depth
-- 400. TP-SKAP600 (1345) is an enclosure of depth 600 in the family. The
-- kit ZN-KITCPT (1346, "-ModKit" and "KitCpt", 4 screws), the small device
-- ZN-SMAABRT ("-SmallBd", 1347) and the full kit ZN-HELSETT ("-FullKit",
-- 1348) are placed beside one another by the tests. The partition
-- ZN-SKILLE ("CloisonS", "-LENMAX" 200, 1350) and the screw kit
-- ZN-SKRUESETT ("VisKit" with "-Enclosu", 10 per article, 1351) are found
-- by searches. The door ZN-DOR (1268) gets the library's one-span door panel
-- ZNDOR1 (sister reference 213), so that a door of the sample is drawn and billed;
-- ZN-3F400-I0 (1260) gets the side panels in a pack of two among its rows.
-- @database catalogue
INSERT INTO Behav VALUES (210, 'AccH_ARM', 'Skjøt horisontal', 2, 200);
INSERT INTO Behav VALUES (211, 'AccV_ARM', 'Skjøt vertikal', 2, 200);
INSERT INTO Behav VALUES (212, 'KitCpt', 'Sett med rom', 1, 200);
INSERT INTO Behav VALUES (213, '-SmallBd', 'Småbryter', 1, 200);
INSERT INTO Behav VALUES (214, 'CloisonS', 'Skillevegg', 2, 200);
INSERT INTO Behav VALUES (215, 'VisKit', 'Skruesett', 2, 200);
INSERT INTO BehFam VALUES (210, 210, 'ZNSKJOTH');
INSERT INTO BehFam VALUES (211, 211, 'ZNSKJOTV');
INSERT INTO BehFam VALUES (212, 111, 'ZNKITCPT');
INSERT INTO BehFam VALUES (213, 213, 'ZNSMAA');
INSERT INTO BehFam VALUES (214, 110, 'ZNHELSETT');
INSERT INTO BehFam VALUES (215, 15, 'ZNKABELPL');
INSERT INTO BehFam VALUES (216, 214, 'ZNSKILLE');
INSERT INTO BehFam VALUES (217, 215, 'ZNSKRUE');
INSERT INTO BehFamComp VALUES (210, 210, 1);
INSERT INTO BehFamComp VALUES (211, 211, 1);
INSERT INTO BehFamComp VALUES (212, 111, 1);
INSERT INTO BehFamComp VALUES (212, 212, 1);
INSERT INTO BehFamComp VALUES (213, 213, 1);
INSERT INTO BehFamComp VALUES (214, 110, 1);
INSERT INTO BehFamComp VALUES (215, 15, 4);
INSERT INTO BehFamComp VALUES (216, 214, 1);
INSERT INTO BehFamComp VALUES (217, 215, 1);
INSERT INTO BehFamComp VALUES (217, 32, 1);
INSERT INTO BehFamAccess VALUES (136, 1343);
INSERT INTO BehFamAccess VALUES (136, 1344);
INSERT INTO BehFamAccess VALUES (136, 1349);
INSERT INTO BehGrp VALUES (210, 'ZN sett med rom');
INSERT INTO BehTerm VALUES (210, 111, 1, '');
INSERT INTO BehTerm VALUES (210, 212, 2, '');
INSERT INTO BehGrp VALUES (211, 'ZN småbryter');
INSERT INTO BehTerm VALUES (211, 213, 1, '');
INSERT INTO BehGrp VALUES (212, 'ZN helsett');
INSERT INTO BehTerm VALUES (212, 110, 1, '');
INSERT INTO BehGrp VALUES (213, 'ZN kabelplate');
INSERT INTO BehTerm VALUES (213, 15, 1, '');
INSERT INTO BehGrp VALUES (214, 'ZN skillevegg');
INSERT INTO BehTerm VALUES (214, 214, 1, '');
INSERT INTO BehGrp VALUES (215, 'ZN skruesett');
INSERT INTO BehTerm VALUES (215, 215, 1, '');
INSERT INTO BehTerm VALUES (215, 32, 2, '');
INSERT INTO BehGrp VALUES (216, 'ZN skjøt horisontal');
INSERT INTO BehTerm VALUES (216, 210, 1, '');
INSERT INTO BehGrp VALUES (217, 'ZN skjøt vertikal');
INSERT INTO BehTerm VALUES (217, 211, 1, '');
INSERT INTO SisterRef VALUES (210, 'ZNDOR2', 'Dør Zelvor to fløyer');
INSERT INTO SisterRef VALUES (211, 'ZNSKAP5', 'Skap Zelvor 5 felt');
INSERT INTO SisterRef VALUES (212, 'ZNSIDE2P', 'Sidevegger Zelvor, par');
INSERT INTO RefGrp VALUES (210, -32768, 'ZDOR2', 0);
INSERT INTO RefGrpPanels VALUES (210, 1, 'ZDORV');
INSERT INTO RefGrpPanels VALUES (210, 2, 'ZDORH');
INSERT INTO FindRefGrp VALUES (210, 210, 1);
INSERT INTO RefGrp VALUES (211, -32768, 'ZSKAP5', 0);
INSERT INTO RefGrpPanels VALUES (211, 1, 'ZSKAP5');
INSERT INTO RefGrpPanels VALUES (211, 2, 'ZSOKKEL');
INSERT INTO RefGrpPanels VALUES (211, 3, 'ZDORPV');
INSERT INTO RefGrpPanels VALUES (211, 4, 'ZDORPH');
INSERT INTO FindRefGrp VALUES (211, 211, 1);
INSERT INTO RefGrp VALUES (212, -32768, 'ZSIDE2', 0);
INSERT INTO RefGrpPanels VALUES (212, 1, 'ZSIDEV');
INSERT INTO RefGrpPanels VALUES (212, 2, 'ZSIDEH');
INSERT INTO FindRefGrp VALUES (212, 212, 1);
INSERT INTO SisterRef VALUES (213, 'ZNDOR1', 'Dør Zelvor');
INSERT INTO RefGrp VALUES (213, 0, 'ZNDOR1', 0);
INSERT INTO FindRefGrp VALUES (213, 213, 1);
UPDATE Ref SET nIdSisterRef = 213 WHERE nIdRef = 1268;
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (1340, 1, 'ZN-DOR2', 'Dør Zelvor N, to fløyer', 'Dør 2', 'EL 1401340', 2, 0, NULL, 70311, 491340, -1, -1, 139, 420.00, 390.60, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, 210, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1341, 1, 'ZN-5F400', 'Zelvor N skap 5 felt, dybde 400, med sokkel', 'ZN 5F 400', 'EL 1401341', 16384, 0, NULL, 70311, 491341, 136, -1, 136, 5900.00, 5487.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 211, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1342, 1, 'TP-SOKKEL100', 'Sokkel 100 mm Tessik Plus', 'Sokkel 100', 'EL 1401342', 2, 0, NULL, 70311, 491342, 137, -1, NULL, 300.00, 279.00, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1343, 1, 'ZN-SKJOTH', 'Skjøtesett horisontalt Zelvor, pakke med 2', 'Skjøt H', 'EL 1401343', 2, 0, NULL, 70311, 491343, 210, -1, 216, 60.00, 55.80, 1, 4, 4, NULL, 'MEK', 2, 2, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1344, 1, 'ZN-SKJOTV', 'Skjøtesett vertikalt Zelvor', 'Skjøt V', 'EL 1401344', 2, 0, NULL, 70311, 491344, 211, -1, 217, 40.00, 37.20, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1345, 1, 'TP-SKAP600', 'Skap dybde 600', 'Skap 600', 'EL 1401345', 16384, 0, NULL, 70311, 491345, 136, -1, 135, 4300.00, 3999.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1346, 1, 'ZN-KITCPT', 'Zelvor N byggesett med rom', 'Sett med rom', 'EL 1401346', 16384, 0, NULL, 70311, 491346, 212, -1, 210, 1990.00, 1850.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, -1, NULL, 90, 0, 0, '', '', '', NULL, NULL, NULL),
 (1347, 1, 'ZN-SMAABRT', 'Småbryter for Zelvor', 'Småbryter', 'EL 1401347', 1, 0, NULL, 70311, 491347, 213, -1, 211, 90.00, 83.70, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1348, 1, 'ZN-HELSETT', 'Zelvor N komplett sett 1 trinn', 'Helsett', 'EL 1401348', 16384, 0, NULL, 70311, 491348, 214, -1, 212, 990.00, 920.70, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, -1, NULL, 90, 0, 0, '', '', '', NULL, NULL, NULL),
 (1349, 1, 'ZN-KABELPL', 'Kabelplate horisontal Zelvor', 'Kabelplate', 'EL 1401349', 2, 0, NULL, 70311, 491349, 215, -1, 213, 75.00, 69.75, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1350, 1, 'ZN-SKILLE', 'Skillevegg Zelvor 200 mm', 'Skillevegg', 'EL 1401350', 2, 0, NULL, 70311, 491350, 216, -1, 214, 35.00, 32.55, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1351, 1, 'ZN-SKRUESETT', 'Skruesett Zelvor, 10 skruer', 'Skruesett', 'EL 1401351', 2, 0, NULL, 70311, 491351, 217, -1, 215, 25.00, 23.25, 1, 4, 4, NULL, 'MEK', 1, 10, -1, NULL, -1, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL),
 (1352, 1, 'ZN-SIDE2P', 'Sidevegger Zelvor N, par', 'Sidevegger', 'EL 1401352', 2, 0, NULL, 70311, 491352, -1, -1, 138, 210.00, 195.30, 1, 4, 4, NULL, 'MEK', 1, 2, -1, NULL, 212, NULL, 92, 0, 0, '', '', '', NULL, NULL, NULL);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES
 (1341, 13, 10), (1341, 138, 1250), (1341, 12, 400), (1341, 139, 800), (1341, 110, 4),
 (1342, 110, 8), (1342, 138, 1249), (1342, 12, 400), (1342, 139, 100),
 (1345, 13, 10), (1345, 138, 250), (1345, 12, 600), (1345, 110, 8),
 (1346, 110, 4), (1346, 111, 1), (1346, 13, 6), (1346, 112, 4),
 (1350, 110, 4), (1350, 901, 200);
INSERT INTO SisterRefInConf VALUES
 (1341, 1, 1341, 1), (1341, 2, 1352, 2), (1341, 3, 1340, 3), (1341, 4, 1270, 4),
 (1260, 4, 1267, 2);

-- ---- Rows of the Tessik IP5 and Tessik Plus configurators (helper "ip5") ---
-- (Ids of its own: behaviours, models, behaviour families and
-- configurations 230..239, references 1420..1469, busbar rows 70..79.)
-- The vignettes TESSIKIP5 (772, 600 wide, depth 250, "Gaine" 0) and
-- TESSIKPL (8, 600 wide, depth 600, side panels) are 32 steps high: the
-- rows of that size have nNbRows 600 (the width) and 32 steps (the other
-- sizes follow below, before the half-module counts). Tessik
-- IP5: TS5-6032-250 (1420) with its upright ("Montant") in its first group,
-- a mounting plate ("PlaqMont") and the door mounting "MontDV" its duct
-- text asks for; crossbars "-Travers" of height 50 and length depth - 100
-- (150, sold by 2: 1426). Tessik Plus: TSP-6032-600 (1430) with upright,
-- mounting plate and side panel ("Pano_Lat"), the crossbar of 500 (1434),
-- a 100 mm plinth found only at width - 1 (599, 1435); its configuration
-- needs "PanBTF" for its highest degree (cable mode 2). The Tessik Plus
-- enclosure's accessories (family 230; Tessik IP5's, family 270 below,
-- are the joints only): the horizontal joint "AccH_ARM" by 2 (1438, the
-- parts' behaviour), the joint "JointAcc" by 2 (1436), the cover plate
-- "PlaqCouv" (1437) and the cable plates "PanBTF" (1439) and "PanBTA"
-- (1440). The enclosures' panels (sister references 230, 231) are the
-- layout tree's TS5SKAP8 and TSPSKAP8. TS5-SKH (1424) is a bar holder
-- ("TrHJB250") for the wall mounting. Busbar models 70 (772) and 71 (8).
-- @database catalogue
INSERT INTO Behav VALUES (230, '-Travers', 'Traverse Tessik', 1, 200);
INSERT INTO Behav VALUES (231, 'JointAcc', 'Skjøtesett', 1, 200);
INSERT INTO Behav VALUES (232, 'PlaqCouv', 'Dekkplate', 1, 200);
INSERT INTO Behav VALUES (233, 'PanBTA', 'Bunnplate åpen', 2, 121);
INSERT INTO Model VALUES (230, 'Long_mm', 'Lengde', 'mm', 3, 128, 256, '%d', 'DatShort_1');
INSERT INTO BehFam VALUES (230, 32, 'TSSKAP');
INSERT INTO BehFamComp VALUES (230, 32, 1);
INSERT INTO BehFam VALUES (231, 230, 'TSTRAVERS');
INSERT INTO BehFamComp VALUES (231, 230, 1);
INSERT INTO BehFam VALUES (232, 231, 'TSJOINT');
INSERT INTO BehFamComp VALUES (232, 231, 1);
INSERT INTO BehFam VALUES (233, 232, 'TSPLAQCOUV');
INSERT INTO BehFamComp VALUES (233, 232, 1);
INSERT INTO BehFam VALUES (234, 16, 'TSPANBTF');
INSERT INTO BehFamComp VALUES (234, 16, 1);
INSERT INTO BehFam VALUES (235, 233, 'TSPANBTA');
INSERT INTO BehFamComp VALUES (235, 233, 1);
INSERT INTO BehGrp VALUES (230, 'TSP bunnplate lukket');
INSERT INTO BehTerm VALUES (230, 16, 1, '');
INSERT INTO BehGrp VALUES (231, 'TSP bunnplate åpen');
INSERT INTO BehTerm VALUES (231, 233, 1, '');
INSERT INTO SisterRef VALUES (230, 'TS5SKAP', 'Skap Tessik IP5');
INSERT INTO RefGrp VALUES (230, 0, 'TS5SKAP8', 0);
INSERT INTO FindRefGrp VALUES (230, 230, 1);
INSERT INTO SisterRef VALUES (231, 'TSPSKAP', 'Skap Tessik Plus');
INSERT INTO RefGrp VALUES (231, 0, 'TSPSKAP8', 0);
INSERT INTO FindRefGrp VALUES (231, 231, 1);
INSERT INTO BehFam VALUES (236, 210, 'TSSKJOTH');
INSERT INTO BehFamComp VALUES (236, 210, 1);
INSERT INTO BehFamAccess VALUES (230, 1436);
INSERT INTO BehFamAccess VALUES (230, 1438);
INSERT INTO BehFamAccess VALUES (230, 1437);
INSERT INTO BehFamAccess VALUES (230, 1439);
INSERT INTO BehFamAccess VALUES (230, 1440);
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (1420, 1, 'TS5-6032-250', 'Tessik IP5 skap 600 x 800, dybde 250', 'TS5 600x800', 'EL 1401420', 16384, 0, NULL, 70311, 491420, 270, -1, 135, 4200.00, 3906.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 230, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1422, 1, 'TS5-MONTANT', 'Montant Tessik IP5 32 trinn', 'Montant', 'EL 1401422', 1, 0, NULL, 70311, 491422, 135, -1, NULL, 210.00, 195.30, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1423, 1, 'TS5-MONTPL', 'Monteringsplate Tessik IP5 600 x 800', 'Monteringsplate', 'EL 1401423', 2, 0, NULL, 70311, 491423, -1, -1, 143, 320.00, 297.60, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1425, 1, 'TS5-DORMONT', 'Montering i dør Tessik IP5', 'Dørmontasje', 'EL 1401425', 2, 0, NULL, 70311, 491425, -1, -1, 142, 280.00, 260.40, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1424, 1, 'TS5-SKH', 'Samleskinneholder Tessik for gavlmontasje', 'Skinneholder', 'EL 1401424', 1, 0, NULL, 70311, 491424, -1, -1, 127, 150.00, 139.50, 1, 4, 4, NULL, 'SKINNE', 1, 1, -1, NULL, -1, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1426, 1, 'TS5-TRAV150', 'Traverser Tessik 150 mm, pakke med 2', 'Traverse 150', 'EL 1401426', 1, 0, NULL, 70311, 491426, 231, -1, NULL, 90.00, 83.70, 1, 4, 4, NULL, 'MEK', 2, 2, -1, NULL, -1, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1430, 1, 'TSP-6032-600', 'Tessik Plus skap 600 x 800, dybde 600', 'TSP 600x800', 'EL 1401430', 16384, 0, NULL, 70311, 491430, 230, -1, 135, 5200.00, 4836.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 231, NULL, 95, 0, 0, '', '', '', NULL, NULL, NULL),
 (1431, 1, 'TSP-MONTANT', 'Montant Tessik Plus 32 trinn', 'Montant', 'EL 1401431', 1, 0, NULL, 70311, 491431, 135, -1, NULL, 230.00, 213.90, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 95, 0, 0, '', '', '', NULL, NULL, NULL),
 (1432, 1, 'TSP-MONTPL', 'Monteringsplate Tessik Plus 600 x 800', 'Monteringsplate', 'EL 1401432', 2, 0, NULL, 70311, 491432, -1, -1, 143, 340.00, 316.20, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 95, 0, 0, '', '', '', NULL, NULL, NULL),
 (1433, 1, 'TSP-SIDE', 'Sidevegg Tessik Plus 800 x 600', 'Sidevegg', 'EL 1401433', 2, 0, NULL, 70311, 491433, -1, -1, 138, 260.00, 241.80, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 95, 0, 0, '', '', '', NULL, NULL, NULL),
 (1434, 1, 'TSP-TRAV500', 'Traverse Tessik 500 mm', 'Traverse 500', 'EL 1401434', 1, 0, NULL, 70311, 491434, 231, -1, NULL, 70.00, 65.10, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 95, 0, 0, '', '', '', NULL, NULL, NULL),
 (1435, 1, 'TSP-SOKKEL100', 'Sokkel 100 mm Tessik Plus 600', 'Sokkel 100', 'EL 1401435', 2, 0, NULL, 70311, 491435, 137, -1, NULL, 330.00, 306.90, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 95, 0, 0, '', '', '', NULL, NULL, NULL),
 (1436, 1, 'TS-JOINT', 'Skjøtesett Tessik, pakke med 2', 'Skjøtesett', 'EL 1401436', 1, 0, NULL, 70311, 491436, 232, -1, NULL, 60.00, 55.80, 1, 4, 4, NULL, 'MEK', 2, 2, -1, NULL, -1, NULL, 95, 0, 0, '', '', '', NULL, NULL, NULL),
 (1437, 1, 'TSP-DEKKPL', 'Dekkplate Tessik Plus', 'Dekkplate', 'EL 1401437', 1, 0, NULL, 70311, 491437, 233, -1, NULL, 45.00, 41.85, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 95, 0, 0, '', '', '', NULL, NULL, NULL),
 (1438, 1, 'TS-SKJOTH', 'Skjøt horisontal Tessik, pakke med 2', 'Skjøt', 'EL 1401438', 1, 0, NULL, 70311, 491438, 236, -1, NULL, 50.00, 46.50, 1, 4, 4, NULL, 'MEK', 2, 2, -1, NULL, -1, NULL, 95, 0, 0, '', '', '', NULL, NULL, NULL),
 (1439, 1, 'TSP-BUNNPL', 'Bunnplate lukket Tessik Plus 600', 'Bunnplate', 'EL 1401439', 2, 0, NULL, 70311, 491439, 234, -1, 230, 120.00, 111.60, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 95, 0, 0, '', '', '', NULL, NULL, NULL),
 (1440, 1, 'TSP-BUNNPLA', 'Bunnplate åpen Tessik Plus 600', 'Bunnplate åpen', 'EL 1401440', 2, 0, NULL, 70311, 491440, 235, -1, 231, 130.00, 120.90, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 95, 0, 0, '', '', '', NULL, NULL, NULL);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES
 (1420, 13, 32), (1420, 138, 600), (1420, 12, 250), (1420, 139, 800), (1420, 110, 772),
 (1422, 13, 32), (1422, 110, 772),
 (1426, 110, 772), (1426, 139, 50), (1426, 230, 150),
 (1430, 13, 32), (1430, 138, 600), (1430, 12, 600), (1430, 139, 800), (1430, 110, 8),
 (1431, 13, 32), (1431, 110, 8),
 (1434, 110, 8), (1434, 139, 50), (1434, 230, 500),
 (1435, 110, 8), (1435, 138, 599), (1435, 12, 600), (1435, 139, 100);
INSERT INTO EnclosureConfig VALUES (230, 3, 'TS5 600 x 800 250', 5507, 5510, 5510, 250, -1, -1, -1, -1);
INSERT INTO EnclosureConfig VALUES (231, 4, 'TSP 600 x 800 600', 4107, 4108, 4108, 600, 16, -1, -1, -1);
INSERT INTO RefInConf VALUES (230, 1, 600, 32, -1, -1, 1420, -1, -1, -1);
INSERT INTO RefInConf VALUES (231, 1, 600, 32, -1, -1, 1430, -1, -1, -1);
INSERT INTO SisterRefInConf VALUES
 (1420, 1, 1420, 1), (1420, 2, 1422, 1), (1420, 3, 1423, 2), (1420, 4, 1425, 3),
 (1430, 1, 1430, 1), (1430, 2, 1431, 1), (1430, 3, 1432, 2), (1430, 4, 1433, 3);
INSERT INTO BusBar VALUES (70, 772, 20, 5, 3, 1, 60, 250, 'ZN250', 1, 1, 1, 2);
INSERT INTO BusBar VALUES (71, 8, 30, 5, 4, 1, 60, 400, 'ZN400', 1, 0, 0, 2);
-- ---- The Tessik IP5 and Plus bar sets and the IP5 enclosure's accessories
-- (helper "ip5"; ids 270..279, references 1510..1529)
-- The Tessik IP5 enclosure has a behaviour family of its own (270) whose
-- accessories are the joints only: the Tessik Plus plates do not fit it.
-- The bar systems: ZN250 of Tessik IP5 (busbar 70, across the width) on
-- the wall mechanism TS5-MEK (1510, panel TSMEKG with "MtgGaDr"), the
-- envelope 600 x 250, which takes two wall holders TS5-SKH ("TrHJB250");
-- ZN400 of Tessik Plus (busbar 71, in the depth) on TSP-MEK (1511, panel
-- TSMEK), the envelope 600 x 600, with two Zelvor bar holders. Both at
-- <= 25 kA, without intermediate supports. A Tessik Plus cabinet with bars
-- in the depth has the vignette mounting type 1: its configuration 270.
-- @database catalogue
INSERT INTO BehFam VALUES (270, 32, 'TS5SKAP');
INSERT INTO BehFamComp VALUES (270, 32, 1);
INSERT INTO BehFamAccess VALUES (270, 1436);
INSERT INTO BehFamAccess VALUES (270, 1438);
INSERT INTO BehFam VALUES (271, 40, 'TS5MEK');
INSERT INTO BehFamComp VALUES (271, 40, 1);
INSERT INTO BehFamComp VALUES (271, 126, 2);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte) VALUES (271, 271, 2, 126, 2);
INSERT INTO BehFamAccess VALUES (271, 1424);
INSERT INTO BehFam VALUES (272, 40, 'TSPMEK');
INSERT INTO BehFamComp VALUES (272, 40, 1);
INSERT INTO BehFamComp VALUES (272, 126, 2);
INSERT INTO BehFamRule (nIdBehRule, nIdBehFam, nRuleType, nIdBehav1, nQte) VALUES (272, 272, 2, 126, 2);
INSERT INTO BehFamAccess VALUES (272, 1223);
INSERT INTO SisterRef VALUES (270, 'TSMEKG', 'Skinnebærer Tessik IP5 for gavlmontasje');
INSERT INTO SisterRef VALUES (271, 'TSMEK', 'Skinnebærer Tessik Plus');
INSERT INTO RefGrp VALUES (270, 0, 'TSMEKG', 0);
INSERT INTO RefGrp VALUES (271, 0, 'TSMEK', 0);
INSERT INTO FindRefGrp VALUES (270, 270, 1);
INSERT INTO FindRefGrp VALUES (271, 271, 1);
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (1510, 1, 'TS5-MEK', 'Skinnebærer Tessik IP5 for gavlmontasje', 'Skinnebærer', 'EL 1401510', 1, 0, NULL, 70311, 491510, 271, -1, 125, 610.00, 567.30, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, 270, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1511, 1, 'TSP-MEK', 'Skinnebærer Tessik Plus i dybden', 'Skinnebærer', 'EL 1401511', 1, 0, NULL, 70311, 491511, 272, -1, 125, 720.00, 669.60, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, 271, NULL, 95, 0, 0, '', '', '', NULL, NULL, NULL);
INSERT INTO BusBarMec VALUES (270, 1510, NULL, 270, 0, 0, '600', '250', 400, 0);
INSERT INTO BusBarMec VALUES (271, 1511, NULL, 271, 0, 0, '600', '600', 400, 0);
INSERT INTO BusBarIcc VALUES (270, 270, 25, 0, 0, 0, 0, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO BusBarIcc VALUES (271, 271, 25, 0, 0, 0, 0, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO BusBarLink VALUES (70, 270, 270);
INSERT INTO BusBarLink VALUES (71, 271, 271);
INSERT INTO EnclosureConfig VALUES (270, 4, 'TSP 600 x 800 600, skinner i dybden', 4107, 4108, 4108, 600, 16, -1, -1, 1);
INSERT INTO RefInConf VALUES (270, 1, 600, 32, -1, -1, 1430, -1, -1, -1);

-- The Tessik tablet's device on crossbars: the load switch TS-LAST63
-- (1512), 3 poles, its panel TSTRAV4 ("AddOn" "Traverse", 4 steps high).
-- @database catalogue
INSERT INTO SisterRef VALUES (273, 'TSLAST', 'Lastbryter Tessik');
INSERT INTO RefGrp VALUES (273, 0, 'TSTRAV4', 0);
INSERT INTO FindRefGrp VALUES (273, 273, 1);
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (1512, 1, 'TS-LAST63', 'Lastbryter 63 A 3-polet på traverser', 'Lastbryter 63 A', 'EL 1401512', 1, 0, NULL, 70311, 491512, -1, -1, NULL, 1150.00, 1069.50, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, 273, NULL, 96, 0, 0, '', '', '', NULL, NULL, NULL);

-- ---- Rows of the Tessik IP4 configurator (helper "ip4") -------------------
-- (Ids of its own: models, behaviours, behaviour families and groups, sister
-- references, reference groups and configurations 220..229, references
-- 1370..1419.)
-- Tessik IP4 (system type 260, family 2, highest IP code 4308) at the
-- vignette's width of 600 mm: one configuration of one position per part
-- height (RefInConf.nNbRows is the width, nNbStepsByRow the part's steps)
-- of 4, 8 and 12 steps, each with its enclosure article TS-600-4/8/12
-- (1370..1372, "Prof" 250, "-NbPasH", "Hauteur", panel TSSKAP; "-Cabinet"
-- among its terminals, so that an upper part's height counts in the
-- cabinet's) and its side panels:
-- one by one at 4 steps, packs of two at 8 and 12. The junction ducts
-- ("GoulJonc" beside "TB_Tsk" for the upper part, "TS_Tsk" for the plinth
-- part) come in IP 40 and 43; full doors ("Ful_door") of 8 and 12 steps,
-- a transparent one ("Tr_door") of 12 only. The kits placed in the
-- enclosure ("-ModKit", family 111): the door module TS-MODDOR (2 steps,
-- library attribute "ModDoor"), the kit TS-SETT2 (2 steps) and TS-NOCHEV
-- (4 steps, "NoChevau": it may not reach across the split).
-- @database catalogue
INSERT INTO Model VALUES (220, 'IP', 'Kapslingsgrad', '', 3, 128, 256, '%d', 'DatShort_1');
INSERT INTO Behav VALUES (220, 'TB_Tsk', 'Skjøtekanal øvre del', 2, 200);
INSERT INTO Behav VALUES (221, 'TS_Tsk', 'Skjøtekanal sokkeldel', 2, 200);
INSERT INTO Behav VALUES (222, 'GoulJonc', 'Skjøtekanal', 2, 200);
INSERT INTO Behav VALUES (223, 'Ful_door', 'Hel dør', 2, 200);
INSERT INTO Behav VALUES (224, 'Tr_door', 'Gjennomsiktig dør', 2, 200);
INSERT INTO BehFam VALUES (220, 32, 'TSSKAP');
INSERT INTO BehFam VALUES (221, 220, 'TSJONCB');
INSERT INTO BehFam VALUES (222, 221, 'TSJONCS');
INSERT INTO BehFam VALUES (223, 223, 'TSDOR');
INSERT INTO BehFam VALUES (224, 224, 'TSGLASS');
INSERT INTO BehFamComp VALUES (220, 32, 1);
INSERT INTO BehFamComp VALUES (221, 220, 1);
INSERT INTO BehFamComp VALUES (221, 222, 1);
INSERT INTO BehFamComp VALUES (222, 221, 1);
INSERT INTO BehFamComp VALUES (222, 222, 1);
INSERT INTO BehFamComp VALUES (223, 223, 1);
INSERT INTO BehFamComp VALUES (224, 224, 1);
INSERT INTO BehGrp VALUES (222, 'TS skap');
INSERT INTO BehTerm VALUES (222, 32, 1, '');
INSERT INTO BehTerm VALUES (222, 139, 2, '');
INSERT INTO BehGrp VALUES (220, 'TS skjøt øvre');
INSERT INTO BehTerm VALUES (220, 220, 1, '');
INSERT INTO BehGrp VALUES (221, 'TS skjøt sokkel');
INSERT INTO BehTerm VALUES (221, 221, 1, '');
INSERT INTO SisterRef VALUES (220, 'TSSIDE', 'Sidevegg Tessik');
INSERT INTO SisterRef VALUES (221, 'TSJONC', 'Skjøtekanal Tessik');
INSERT INTO SisterRef VALUES (222, 'TSDOR', 'Dør Tessik');
INSERT INTO SisterRef VALUES (223, 'TSMODDOR', 'Dørmodul Tessik');
INSERT INTO SisterRef VALUES (224, 'TSSKAP', 'Skap Tessik');
INSERT INTO RefGrp VALUES (220, 0, 'TSSL,TSSR', 0);
INSERT INTO RefGrp VALUES (221, 0, 'TSJB,TSJT', 0);
INSERT INTO RefGrp VALUES (222, 0, 'TSDOR', 0);
INSERT INTO RefGrp VALUES (223, 0, 'TSMODDOR', 0);
INSERT INTO RefGrp VALUES (224, 0, 'TSSKAP', 0);
INSERT INTO FindRefGrp VALUES (220, 220, 1);
INSERT INTO FindRefGrp VALUES (221, 221, 1);
INSERT INTO FindRefGrp VALUES (222, 222, 1);
INSERT INTO FindRefGrp VALUES (223, 223, 1);
INSERT INTO FindRefGrp VALUES (224, 224, 1);
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (1370, 1, 'TS-600-4', 'Tessik IP4 skap 600 mm, 4 trinn', 'Tessik 600/4', 'EL 1401370', 16384, 0, NULL, 70311, 491370, 220, -1, 222, 1900.00, 1767.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 224, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1371, 1, 'TS-600-8', 'Tessik IP4 skap 600 mm, 8 trinn', 'Tessik 600/8', 'EL 1401371', 16384, 0, NULL, 70311, 491371, 220, -1, 222, 2500.00, 2325.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 224, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1372, 1, 'TS-600-12', 'Tessik IP4 skap 600 mm, 12 trinn', 'Tessik 600/12', 'EL 1401372', 16384, 0, NULL, 70311, 491372, 220, -1, 222, 3100.00, 2883.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 224, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1374, 1, 'TS-SIDE1-4', 'Sidevegg Tessik 4 trinn', 'Sidevegg', 'EL 1401374', 2, 0, NULL, 70311, 491374, -1, -1, 138, 150.00, 139.50, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, 220, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1375, 1, 'TS-SIDE2-8', 'Sidevegger Tessik 8 trinn, pakke med 2', 'Sidevegger', 'EL 1401375', 2, 0, NULL, 70311, 491375, -1, -1, 138, 320.00, 297.60, 1, 4, 4, NULL, 'MEK', 1, 2, -1, NULL, 220, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1376, 1, 'TS-SIDE2-12', 'Sidevegger Tessik 12 trinn, pakke med 2', 'Sidevegger', 'EL 1401376', 2, 0, NULL, 70311, 491376, -1, -1, 138, 420.00, 390.60, 1, 4, 4, NULL, 'MEK', 1, 2, -1, NULL, 220, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1380, 1, 'TB-600-40', 'Skjøtekanal Tessik øvre del 600 mm, IP40', 'Skjøtekanal', 'EL 1401380', 2, 0, NULL, 70311, 491380, 221, -1, 220, 90.00, 83.70, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, 221, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1381, 1, 'TB-600-43', 'Skjøtekanal Tessik øvre del 600 mm, IP43', 'Skjøtekanal', 'EL 1401381', 2, 0, NULL, 70311, 491381, 221, -1, 220, 110.00, 102.30, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, 221, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1382, 1, 'TS-600-40', 'Skjøtekanal Tessik sokkeldel 600 mm, IP40', 'Skjøtekanal', 'EL 1401382', 2, 0, NULL, 70311, 491382, 222, -1, 221, 95.00, 88.35, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, 221, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1383, 1, 'TS-600-43', 'Skjøtekanal Tessik sokkeldel 600 mm, IP43', 'Skjøtekanal', 'EL 1401383', 2, 0, NULL, 70311, 491383, 222, -1, 221, 115.00, 106.95, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, 221, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1384, 1, 'TS-DOR-8', 'Dør Tessik 600 mm, 8 trinn', 'Dør', 'EL 1401384', 2, 0, NULL, 70311, 491384, 223, -1, NULL, 400.00, 372.00, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, 222, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1385, 1, 'TS-DOR-12', 'Dør Tessik 600 mm, 12 trinn', 'Dør', 'EL 1401385', 2, 0, NULL, 70311, 491385, 223, -1, NULL, 480.00, 446.40, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, 222, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1386, 1, 'TS-GLASS-12', 'Glassdør Tessik 600 mm, 12 trinn', 'Glassdør', 'EL 1401386', 2, 0, NULL, 70311, 491386, 224, -1, NULL, 620.00, 576.60, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, 222, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1387, 1, 'TS-MODDOR', 'Dørmodul Tessik 600 mm, 2 trinn', 'Dørmodul', 'EL 1401387', 16384, 0, NULL, 70311, 491387, 111, -1, 111, 350.00, 325.50, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 223, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1388, 1, 'TS-SETT2', 'Byggesett Tessik 600 mm, 2 trinn', 'Byggesett', 'EL 1401388', 16384, 0, NULL, 70311, 491388, 111, -1, 111, 520.00, 483.60, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, -1, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1389, 1, 'TS-NOCHEV', 'Byggesett Tessik 600 mm, 4 trinn, udelt', 'Byggesett udelt', 'EL 1401389', 16384, 0, NULL, 70311, 491389, 111, -1, 111, 780.00, 725.40, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, -1, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES
 (1370, 110, 260), (1370, 138, 600), (1370, 12, 250), (1370, 13, 4), (1370, 139, 100),
 (1371, 110, 260), (1371, 138, 600), (1371, 12, 250), (1371, 13, 8), (1371, 139, 200),
 (1372, 110, 260), (1372, 138, 600), (1372, 12, 250), (1372, 13, 12), (1372, 139, 300),
 (1380, 110, 260), (1380, 138, 600), (1380, 220, 40), (1381, 110, 260), (1381, 138, 600), (1381, 220, 43),
 (1382, 110, 260), (1382, 138, 600), (1382, 220, 40), (1383, 110, 260), (1383, 138, 600), (1383, 220, 43),
 (1384, 110, 260), (1384, 138, 600), (1384, 13, 8), (1385, 110, 260), (1385, 138, 600), (1385, 13, 12),
 (1386, 110, 260), (1386, 138, 600), (1386, 13, 12),
 (1387, 110, 260), (1387, 13, 2), (1388, 110, 260), (1388, 13, 2), (1389, 110, 260), (1389, 13, 4);
INSERT INTO EnclosureConfig VALUES (220, 2, 'TS 600 4 trinn', 4007, 4307, 4308, 250, -1, -1, -1, -1);
INSERT INTO EnclosureConfig VALUES (221, 2, 'TS 600 8 trinn', 4007, 4307, 4308, 250, -1, -1, -1, -1);
INSERT INTO EnclosureConfig VALUES (222, 2, 'TS 600 12 trinn', 4007, 4307, 4308, 250, -1, -1, -1, -1);
INSERT INTO RefInConf VALUES (220, 1, 600, 4, -1, -1, 1370, -1, -1, -1);
INSERT INTO RefInConf VALUES (221, 1, 600, 8, -1, -1, 1371, -1, -1, -1);
INSERT INTO RefInConf VALUES (222, 1, 600, 12, -1, -1, 1372, -1, -1, -1);
INSERT INTO SisterRefInConf VALUES
 (1370, 1, 1370, 1), (1370, 2, 1374, 2),
 (1371, 1, 1371, 1), (1371, 2, 1375, 2),
 (1372, 1, 1372, 1), (1372, 2, 1376, 2);
-- Breakers of two and four poles beside the one- and three-pole ones, for
-- every range's distribution board: Q60C16-2 (1390, 2 modules) and
-- Q60C16-4 (1391, 4 modules), symbols QDISJ2M and QDISJ4M.
-- @database catalogue
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (1390, 1, 'Q60C16-2', 'Automatsikring C16 2-polet 6 kA', 'Autom. C16 2P', 'EL 1302016', 1, 0, 1, 70311, 4201, 2, 9, 2, 296.00, 272.00, 1, 1, 1, NULL, 'DISJ', 6, 1, -1, NULL, -1, NULL, 12, 4, 2, '', '', '', 10, NULL, NULL),
 (1391, 1, 'Q60C16-4', 'Automatsikring C16 4-polet 6 kA', 'Autom. C16 4P', 'EL 1304016', 1, 0, 1, 70311, 4401, 2, 9, 2, 548.00, 504.00, 1, 1, 1, NULL, 'DISJ', 3, 1, -1, NULL, -1, NULL, 13, 8, 4, '', '', '', 10, NULL, NULL);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES
 (1390, 1, 16), (1390, 2, 2), (1391, 1, 16), (1391, 2, 4);
-- The Tessik IP4 parts of 16 steps: the vignette's enclosure is 32 steps
-- (800 mm) high, so its height table (install/HTessik.ini) splits up to 32
-- steps into an upper and a lower part of at most 16, and a device hung
-- anywhere on its rails finds an enclosure: TS-600-16 (1373) with its side
-- panels in a pack of two (1377) and a full door of 16 steps (1378).
-- @database catalogue
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (1373, 1, 'TS-600-16', 'Tessik IP4 skap 600 mm, 16 trinn', 'Tessik 600/16', 'EL 1401373', 16384, 0, NULL, 70311, 491373, 220, -1, 222, 3700.00, 3441.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 224, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1377, 1, 'TS-SIDE2-16', 'Sidevegger Tessik 16 trinn, pakke med 2', 'Sidevegger', 'EL 1401377', 2, 0, NULL, 70311, 491377, -1, -1, 138, 520.00, 483.60, 1, 4, 4, NULL, 'MEK', 1, 2, -1, NULL, 220, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1378, 1, 'TS-DOR-16', 'Dør Tessik 600 mm, 16 trinn', 'Dør', 'EL 1401378', 2, 0, NULL, 70311, 491378, 223, -1, NULL, 560.00, 520.80, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, 222, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES
 (1373, 110, 260), (1373, 138, 600), (1373, 12, 250), (1373, 13, 16), (1373, 139, 400),
 (1378, 110, 260), (1378, 138, 600), (1378, 13, 16);
INSERT INTO EnclosureConfig VALUES (223, 2, 'TS 600 16 trinn', 4007, 4307, 4308, 250, -1, -1, -1, -1);
INSERT INTO RefInConf VALUES (223, 1, 600, 16, -1, -1, 1373, -1, -1, -1);
INSERT INTO SisterRefInConf VALUES (1373, 1, 1373, 1), (1373, 2, 1377, 2);
-- The Tessik IP4 parts in the layout tree: a panel of its height for each
-- enclosure part, side panel pack and door (tessik-ip4.sym), so that every
-- part, side panel and door is drawn its size. (Ids of their own: sister
-- references and reference groups 225..229 and 280..285.)
-- @database catalogue
INSERT INTO SisterRef VALUES (225, 'TSSKAP4', 'Skap Tessik 4 trinn');
INSERT INTO RefGrp VALUES (225, 0, 'TSSKAP4', 0);
INSERT INTO FindRefGrp VALUES (225, 225, 1);
INSERT INTO SisterRef VALUES (226, 'TSSKAP8', 'Skap Tessik 8 trinn');
INSERT INTO RefGrp VALUES (226, 0, 'TSSKAP8', 0);
INSERT INTO FindRefGrp VALUES (226, 226, 1);
INSERT INTO SisterRef VALUES (227, 'TSSKAP12', 'Skap Tessik 12 trinn');
INSERT INTO RefGrp VALUES (227, 0, 'TSSKAP12', 0);
INSERT INTO FindRefGrp VALUES (227, 227, 1);
INSERT INTO SisterRef VALUES (228, 'TSSKAP16', 'Skap Tessik 16 trinn');
INSERT INTO RefGrp VALUES (228, 0, 'TSSKAP16', 0);
INSERT INTO FindRefGrp VALUES (228, 228, 1);
INSERT INTO SisterRef VALUES (229, 'TSSIDE4', 'Sidevegg Tessik 4 trinn');
INSERT INTO RefGrp VALUES (229, -32768, 'TSL4', 0);
INSERT INTO RefGrpPanels VALUES (229, 1, 'TSL4');
INSERT INTO RefGrpPanels VALUES (229, 2, 'TSR4');
INSERT INTO FindRefGrp VALUES (229, 229, 1);
INSERT INTO SisterRef VALUES (280, 'TSSIDE8', 'Sidevegg Tessik 8 trinn');
INSERT INTO RefGrp VALUES (280, -32768, 'TSL8', 0);
INSERT INTO RefGrpPanels VALUES (280, 1, 'TSL8');
INSERT INTO RefGrpPanels VALUES (280, 2, 'TSR8');
INSERT INTO FindRefGrp VALUES (280, 280, 1);
INSERT INTO SisterRef VALUES (281, 'TSSIDE12', 'Sidevegg Tessik 12 trinn');
INSERT INTO RefGrp VALUES (281, -32768, 'TSL12', 0);
INSERT INTO RefGrpPanels VALUES (281, 1, 'TSL12');
INSERT INTO RefGrpPanels VALUES (281, 2, 'TSR12');
INSERT INTO FindRefGrp VALUES (281, 281, 1);
INSERT INTO SisterRef VALUES (282, 'TSSIDE16', 'Sidevegg Tessik 16 trinn');
INSERT INTO RefGrp VALUES (282, -32768, 'TSL16', 0);
INSERT INTO RefGrpPanels VALUES (282, 1, 'TSL16');
INSERT INTO RefGrpPanels VALUES (282, 2, 'TSR16');
INSERT INTO FindRefGrp VALUES (282, 282, 1);
INSERT INTO SisterRef VALUES (283, 'TSDOR8', 'Dør Tessik 8 trinn');
INSERT INTO RefGrp VALUES (283, 0, 'TSDOR8', 0);
INSERT INTO FindRefGrp VALUES (283, 283, 1);
INSERT INTO SisterRef VALUES (284, 'TSDOR12', 'Dør Tessik 12 trinn');
INSERT INTO RefGrp VALUES (284, 0, 'TSDOR12', 0);
INSERT INTO FindRefGrp VALUES (284, 284, 1);
INSERT INTO SisterRef VALUES (285, 'TSDOR16', 'Dør Tessik 16 trinn');
INSERT INTO RefGrp VALUES (285, 0, 'TSDOR16', 0);
INSERT INTO FindRefGrp VALUES (285, 285, 1);
UPDATE Ref SET nIdSisterRef = 225 WHERE nIdRef IN (1370);
UPDATE Ref SET nIdSisterRef = 226 WHERE nIdRef IN (1371);
UPDATE Ref SET nIdSisterRef = 227 WHERE nIdRef IN (1372);
UPDATE Ref SET nIdSisterRef = 228 WHERE nIdRef IN (1373);
UPDATE Ref SET nIdSisterRef = 229 WHERE nIdRef IN (1374);
UPDATE Ref SET nIdSisterRef = 280 WHERE nIdRef IN (1375);
UPDATE Ref SET nIdSisterRef = 281 WHERE nIdRef IN (1376);
UPDATE Ref SET nIdSisterRef = 282 WHERE nIdRef IN (1377);
UPDATE Ref SET nIdSisterRef = 283 WHERE nIdRef IN (1384);
UPDATE Ref SET nIdSisterRef = 284 WHERE nIdRef IN (1385, 1386);
UPDATE Ref SET nIdSisterRef = 285 WHERE nIdRef IN (1378);
-- The Tessik crossbars get the layout tree's TSKTRAV (tessik-ip5.sym) as
-- panel, so that the crossbars under a device on crossbars are drawn.
INSERT INTO SisterRef VALUES (286, 'TSKTRAV', 'Traverse Tessik');
INSERT INTO RefGrp VALUES (286, 0, 'TSKTRAV', 0);
INSERT INTO FindRefGrp VALUES (286, 286, 1);
UPDATE Ref SET nIdSisterRef = 286 WHERE nIdRef IN (1426, 1434);
-- ---- Rows of the mounted cabinets' layout trees (helper "vis") ------------
-- An enclosure with an integrated plinth (behaviour group 136: ZN-1F400-I0,
-- ZN-5F400) is "-Cabinet" as well: the plinth is the cabinet's own part, so
-- its placeholder record, which carries the enclosure's reference, adds no
-- height of its own to the cabinet's.
-- @database catalogue
INSERT INTO BehTerm VALUES (136, 139, 3, '');
-- The frame's uprights and crossbars get the library's ZNSTOLPE and ZNTRAV
-- (zelvor-parts.sym) as panels, so that the frame and the devices hung on
-- it are drawn. (Ids of its own: sister references and reference groups
-- 250..259.)
INSERT INTO SisterRef VALUES (250, 'ZNSTOLPE', 'Montant Zelvor');
INSERT INTO RefGrp VALUES (250, 0, 'ZNSTOLPE', 0);
INSERT INTO FindRefGrp VALUES (250, 250, 1);
INSERT INTO SisterRef VALUES (251, 'ZNTRAV', 'Traverse Zelvor');
INSERT INTO RefGrp VALUES (251, 0, 'ZNTRAV', 0);
INSERT INTO FindRefGrp VALUES (251, 251, 1);
UPDATE Ref SET nIdSisterRef = 250 WHERE nIdRef IN (1281, 1282, 1283);
UPDATE Ref SET nIdSisterRef = 251 WHERE nIdRef IN (1284, 1285, 1286, 1320, 1321);

-- ---- The other standard sizes of Tessik IP5 and Tessik Plus --------------
-- (Ids of their own: configurations, sister references and reference groups
-- 232..239 and 271..279, references 1441..1459.)
-- Both ranges come in three heights at the vignettes' width of 600 mm:
-- 600 (24 steps), 800 (32 steps: the rows above) and 1000 mm (40 steps,
-- the most an enclosure's grid holds), a vignette each (TSK5-600,
-- TESSIKIP5, TSK5-1000; TSKP-600, TESSIKPL, TSKP-1000) whose one own zone
-- is its size: the enclosure is the one chosen and drawn. Each size
-- has one configuration of one position (nNbRows 600, the width, and its
-- steps): Tessik IP5 TS5-6024-250 (1441) and TS5-6040-250 (1442), each
-- with its upright ("Montant", "-NbPasH" of its steps) in its first group,
-- its mounting plate and the door mounting TS5-DORMONT (1425) the duct
-- text asks for; Tessik Plus TSP-6024-600 (1447) and TSP-6040-600 (1448)
-- with upright, mounting plate and side panel of their height, and the
-- configurations of bars in depth (vignette mounting type 1) beside them.
-- The crossbars (by depth), the Plus plinth (by width) and the enclosures'
-- accessories are those of the 800 mm sizes. The panel of each enclosure
-- (sister references 232..235) is its size's layout-tree panel
-- (TS5SKAP6, TS5SKAP10, TSPSKAP6, TSPSKAP10).
-- @database catalogue
INSERT INTO SisterRef VALUES (232, 'TS5SKAP6', 'Skap Tessik IP5 600 x 600');
INSERT INTO RefGrp VALUES (232, 0, 'TS5SKAP6', 0);
INSERT INTO FindRefGrp VALUES (232, 232, 1);
INSERT INTO SisterRef VALUES (233, 'TS5SKAP10', 'Skap Tessik IP5 600 x 1000');
INSERT INTO RefGrp VALUES (233, 0, 'TS5SKAP10', 0);
INSERT INTO FindRefGrp VALUES (233, 233, 1);
INSERT INTO SisterRef VALUES (234, 'TSPSKAP6', 'Skap Tessik Plus 600 x 600');
INSERT INTO RefGrp VALUES (234, 0, 'TSPSKAP6', 0);
INSERT INTO FindRefGrp VALUES (234, 234, 1);
INSERT INTO SisterRef VALUES (235, 'TSPSKAP10', 'Skap Tessik Plus 600 x 1000');
INSERT INTO RefGrp VALUES (235, 0, 'TSPSKAP10', 0);
INSERT INTO FindRefGrp VALUES (235, 235, 1);
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (1441, 1, 'TS5-6024-250', 'Tessik IP5 skap 600 x 600, dybde 250', 'TS5 600x600', 'EL 1401441', 16384, 0, NULL, 70311, 491441, 270, -1, 135, 3600.00, 3348.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 232, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1442, 1, 'TS5-6040-250', 'Tessik IP5 skap 600 x 1000, dybde 250', 'TS5 600x1000', 'EL 1401442', 16384, 0, NULL, 70311, 491442, 270, -1, 135, 4900.00, 4557.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 233, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1443, 1, 'TS5-MONT24', 'Montant Tessik IP5 24 trinn', 'Montant', 'EL 1401443', 1, 0, NULL, 70311, 491443, 135, -1, NULL, 180.00, 167.40, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1444, 1, 'TS5-MONT40', 'Montant Tessik IP5 40 trinn', 'Montant', 'EL 1401444', 1, 0, NULL, 70311, 491444, 135, -1, NULL, 240.00, 223.20, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1445, 1, 'TS5-MONTPL6', 'Monteringsplate Tessik IP5 600 x 600', 'Monteringsplate', 'EL 1401445', 2, 0, NULL, 70311, 491445, -1, -1, 143, 260.00, 241.80, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1446, 1, 'TS5-MONTPL10', 'Monteringsplate Tessik IP5 600 x 1000', 'Monteringsplate', 'EL 1401446', 2, 0, NULL, 70311, 491446, -1, -1, 143, 390.00, 362.70, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 94, 0, 0, '', '', '', NULL, NULL, NULL),
 (1447, 1, 'TSP-6024-600', 'Tessik Plus skap 600 x 600, dybde 600', 'TSP 600x600', 'EL 1401447', 16384, 0, NULL, 70311, 491447, 230, -1, 135, 4500.00, 4185.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 234, NULL, 95, 0, 0, '', '', '', NULL, NULL, NULL),
 (1448, 1, 'TSP-6040-600', 'Tessik Plus skap 600 x 1000, dybde 600', 'TSP 600x1000', 'EL 1401448', 16384, 0, NULL, 70311, 491448, 230, -1, 135, 6100.00, 5673.00, 1, 4, 4, NULL, 'SKAP', 1, 1, -1, NULL, 235, NULL, 95, 0, 0, '', '', '', NULL, NULL, NULL),
 (1449, 1, 'TSP-MONT24', 'Montant Tessik Plus 24 trinn', 'Montant', 'EL 1401449', 1, 0, NULL, 70311, 491449, 135, -1, NULL, 200.00, 186.00, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 95, 0, 0, '', '', '', NULL, NULL, NULL),
 (1450, 1, 'TSP-MONT40', 'Montant Tessik Plus 40 trinn', 'Montant', 'EL 1401450', 1, 0, NULL, 70311, 491450, 135, -1, NULL, 260.00, 241.80, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 95, 0, 0, '', '', '', NULL, NULL, NULL),
 (1451, 1, 'TSP-MONTPL6', 'Monteringsplate Tessik Plus 600 x 600', 'Monteringsplate', 'EL 1401451', 2, 0, NULL, 70311, 491451, -1, -1, 143, 280.00, 260.40, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 95, 0, 0, '', '', '', NULL, NULL, NULL),
 (1452, 1, 'TSP-MONTPL10', 'Monteringsplate Tessik Plus 600 x 1000', 'Monteringsplate', 'EL 1401452', 2, 0, NULL, 70311, 491452, -1, -1, 143, 410.00, 381.30, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 95, 0, 0, '', '', '', NULL, NULL, NULL),
 (1453, 1, 'TSP-SIDE6', 'Sidevegg Tessik Plus 600 x 600', 'Sidevegg', 'EL 1401453', 2, 0, NULL, 70311, 491453, -1, -1, 138, 220.00, 204.60, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 95, 0, 0, '', '', '', NULL, NULL, NULL),
 (1454, 1, 'TSP-SIDE10', 'Sidevegg Tessik Plus 1000 x 600', 'Sidevegg', 'EL 1401454', 2, 0, NULL, 70311, 491454, -1, -1, 138, 310.00, 288.30, 1, 4, 4, NULL, 'MEK', 1, 1, -1, NULL, -1, NULL, 95, 0, 0, '', '', '', NULL, NULL, NULL);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES
 (1441, 13, 24), (1441, 138, 600), (1441, 12, 250), (1441, 139, 600), (1441, 110, 772),
 (1442, 13, 40), (1442, 138, 600), (1442, 12, 250), (1442, 139, 1000), (1442, 110, 772),
 (1443, 13, 24), (1443, 110, 772),
 (1444, 13, 40), (1444, 110, 772),
 (1447, 13, 24), (1447, 138, 600), (1447, 12, 600), (1447, 139, 600), (1447, 110, 8),
 (1448, 13, 40), (1448, 138, 600), (1448, 12, 600), (1448, 139, 1000), (1448, 110, 8),
 (1449, 13, 24), (1449, 110, 8),
 (1450, 13, 40), (1450, 110, 8);
INSERT INTO EnclosureConfig VALUES (232, 3, 'TS5 600 x 600 250', 5507, 5510, 5510, 250, -1, -1, -1, -1);
INSERT INTO EnclosureConfig VALUES (233, 3, 'TS5 600 x 1000 250', 5507, 5510, 5510, 250, -1, -1, -1, -1);
INSERT INTO EnclosureConfig VALUES (234, 4, 'TSP 600 x 600 600', 4107, 4108, 4108, 600, 16, -1, -1, -1);
INSERT INTO EnclosureConfig VALUES (235, 4, 'TSP 600 x 1000 600', 4107, 4108, 4108, 600, 16, -1, -1, -1);
INSERT INTO EnclosureConfig VALUES (271, 4, 'TSP 600 x 600 600, skinner i dybden', 4107, 4108, 4108, 600, 16, -1, -1, 1);
INSERT INTO EnclosureConfig VALUES (272, 4, 'TSP 600 x 1000 600, skinner i dybden', 4107, 4108, 4108, 600, 16, -1, -1, 1);
INSERT INTO RefInConf VALUES (232, 1, 600, 24, -1, -1, 1441, -1, -1, -1);
INSERT INTO RefInConf VALUES (233, 1, 600, 40, -1, -1, 1442, -1, -1, -1);
INSERT INTO RefInConf VALUES (234, 1, 600, 24, -1, -1, 1447, -1, -1, -1);
INSERT INTO RefInConf VALUES (235, 1, 600, 40, -1, -1, 1448, -1, -1, -1);
INSERT INTO RefInConf VALUES (271, 1, 600, 24, -1, -1, 1447, -1, -1, -1);
INSERT INTO RefInConf VALUES (272, 1, 600, 40, -1, -1, 1448, -1, -1, -1);
INSERT INTO SisterRefInConf VALUES
 (1441, 1, 1441, 1), (1441, 2, 1443, 1), (1441, 3, 1445, 2), (1441, 4, 1425, 3),
 (1442, 1, 1442, 1), (1442, 2, 1444, 1), (1442, 3, 1446, 2), (1442, 4, 1425, 3),
 (1447, 1, 1447, 1), (1447, 2, 1449, 1), (1447, 3, 1451, 2), (1447, 4, 1453, 3),
 (1448, 1, 1448, 1), (1448, 2, 1450, 1), (1448, 3, 1452, 2), (1448, 4, 1454, 3);

-- ---- The Tessik IP5 and Plus mounting plates and side panels in the layout tree
-- The mounting plates of both ranges get the layout tree's plate of their
-- height as panel (tessik-ip5.sym: TSPLATE6, 8, 10; sister references and
-- reference groups 236..238), the Tessik Plus side panels the side wall of
-- their height (TSPSIDE6, 8, 10; 239, 274, 275), so that the plate the
-- devices hang in front of and the walls beside them are drawn.
-- @database catalogue
INSERT INTO SisterRef VALUES (236, 'TSPLATE6', 'Monteringsplate Tessik 600 x 600');
INSERT INTO RefGrp VALUES (236, 0, 'TSPLATE6', 0);
INSERT INTO FindRefGrp VALUES (236, 236, 1);
INSERT INTO SisterRef VALUES (237, 'TSPLATE8', 'Monteringsplate Tessik 600 x 800');
INSERT INTO RefGrp VALUES (237, 0, 'TSPLATE8', 0);
INSERT INTO FindRefGrp VALUES (237, 237, 1);
INSERT INTO SisterRef VALUES (238, 'TSPLATE10', 'Monteringsplate Tessik 600 x 1000');
INSERT INTO RefGrp VALUES (238, 0, 'TSPLATE10', 0);
INSERT INTO FindRefGrp VALUES (238, 238, 1);
INSERT INTO SisterRef VALUES (239, 'TSPSIDE6', 'Sidevegg Tessik Plus 600');
INSERT INTO RefGrp VALUES (239, 0, 'TSPSIDE6', 0);
INSERT INTO FindRefGrp VALUES (239, 239, 1);
INSERT INTO SisterRef VALUES (274, 'TSPSIDE8', 'Sidevegg Tessik Plus 800');
INSERT INTO RefGrp VALUES (274, 0, 'TSPSIDE8', 0);
INSERT INTO FindRefGrp VALUES (274, 274, 1);
INSERT INTO SisterRef VALUES (275, 'TSPSIDE10', 'Sidevegg Tessik Plus 1000');
INSERT INTO RefGrp VALUES (275, 0, 'TSPSIDE10', 0);
INSERT INTO FindRefGrp VALUES (275, 275, 1);
UPDATE Ref SET nIdSisterRef = 236 WHERE nIdRef IN (1445, 1451);
UPDATE Ref SET nIdSisterRef = 237 WHERE nIdRef IN (1423, 1432);
UPDATE Ref SET nIdSisterRef = 238 WHERE nIdRef IN (1446, 1452);
UPDATE Ref SET nIdSisterRef = 239 WHERE nIdRef IN (1453);
UPDATE Ref SET nIdSisterRef = 274 WHERE nIdRef IN (1433);
UPDATE Ref SET nIdSisterRef = 275 WHERE nIdRef IN (1454);

-- ---- A modular meter and load switch for every range with device rails ----
-- The energy meter QM80-3F (1460, 4 modules, symbol QMAAL4M) and the load
-- switch QB40-3 (1461, 3 poles, 3 modules, symbol QBRYT3M) hang on a
-- device rail as the breakers do: the Tessik ranges' meter and, for
-- Tessik IP4, whose enclosure has no crossbars, its load switch (tablet
-- "Modulutstyr").
-- @database catalogue
INSERT INTO Ref (nIdRef, nIdCat, szRef, szRefLabel, szRefShortLabel, szLocalRef, nRefType, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, nSalesPrice, nSalesPrice2, nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage, nQtyInRef, nIdSymbol, nIdRefSubst, nIdSisterRef, nIdTechTree, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nIdTree1, nIdTree2, nIdTree3) VALUES
 (1460, 1, 'QM80-3F', 'Energimåler 3-fase 80 A, 4 moduler', 'Måler 3F 80 A', 'EL 1401460', 1, 0, NULL, 70311, 491460, -1, -1, NULL, 1890.00, 1757.70, 1, 2, 2, NULL, 'MAALER', 1, 1, -1, NULL, -1, NULL, 97, 8, 0, '', '', '', NULL, NULL, NULL),
 (1461, 1, 'QB40-3', 'Lastbryter 40 A 3-polet, 3 moduler', 'Lastbryter 40 A', 'EL 1401461', 1, 0, NULL, 70311, 491461, -1, -1, NULL, 640.00, 595.20, 1, 1, 1, NULL, 'DISJ', 1, 1, -1, NULL, -1, NULL, 97, 6, 0, '', '', '', NULL, NULL, NULL);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue) VALUES
 (1460, 1, 80), (1460, 2, 3), (1461, 1, 40), (1461, 2, 3);

-- ---- Half-module counts of the tablets' devices ----------------------------
-- @database catalogue
-- The planner's reserve panes ("Klemme", "Moduler") add up the
-- characteristics "-NbrDMd" (half modules a device takes on its rail) and
-- "-NbrDMdB" (terminal half modules) of what lies on the worksheet: the
-- devices of the tablets get them from their references' counts, a
-- terminal block ('BORNE') two halves a terminal step. References that
-- have them already keep theirs.
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue)
  SELECT nIdRef, 100, nNbHalfModules FROM Ref r
  WHERE nIdCat = 1 AND nNbHalfModules > 0
    AND NOT EXISTS (SELECT 1 FROM DatShort_1 d WHERE d.nIdRef = r.nIdRef AND d.nIdModel = 100);
INSERT INTO DatShort_1 (nIdRef, nIdModel, nValue)
  SELECT nIdRef, 101, 2 * nNbTermSteps FROM Ref r
  WHERE nIdCat = 1 AND szClass = 'BORNE' AND nNbTermSteps > 0
    AND NOT EXISTS (SELECT 1 FROM DatShort_1 d WHERE d.nIdRef = r.nIdRef AND d.nIdModel = 101);
