-- Every statement the programs send to the sample databases, one a line,
-- with the value markers (#SI, #LI, #ST, %d, %s) replaced by literals.
-- tools/check_statements.py prepares each on the built databases.
-- @database catalogue
SELECT szVersionAvecRevision FROM zozazi.Info
SELECT szRef, szRefLabel, nRefType, nIdBehFamPro FROM Ref  WHERE nIdRef = 1
SELECT lRefEanBase, lRefEan, nCatalogPage, nNbHalfModules FROM Ref  WHERE nIdRef = 1
SELECT nIdRef FROM Ref  WHERE nIdCat = 1    AND szRef = 'Q60C16-1'
SELECT nIdRef FROM Ref, Catalog  WHERE Catalog.nIdCat = Ref.nIdCat    AND szProviderName = 'Quenor'    AND szRef = 'Q60C16-1'
SELECT nIdRef FROM Ref, Catalog  WHERE Catalog.nIdCat = Ref.nIdCat    AND szCatName = 'Quenor'    AND szRef = 'Q60C16-1'
SELECT nIdRef FROM Ref, Catalog  WHERE Catalog.nIdCat = Ref.nIdCat    AND szRef = 'Q60C16-1'   AND szCatName = 'Quenor'
SELECT nIdRef FROM Ref, Catalog  WHERE Catalog.nIdCat = Ref.nIdCat    AND szRef = 'Q60C16-1'   AND szProviderName = 'Quenor'
SELECT nIdRefSubst FROM Ref  WHERE nIdRefSubst IS NOT NULL   AND nIdRef = 3
SELECT szSymMultiName, szSymUniName FROM Ref, Symbol  WHERE Ref.nIdSymbol = Symbol.nIdSymbol   AND Ref.nIdRef = 1
SELECT RefComp.nIdRef, RefComp.nQte 	FROM Ref, RefComp 	 WHERE Ref.nIdRef = RefComp.nIdRefParent 	  AND Ref.nIdRef = 28
SELECT nIdCat, nIdTree1, nIdTree2, nIdTree3, nIdTree4, nIdTree5,       nIdTree6, nIdTree7, nIdTree8, nIdTree9, nIdTree10 FROM Ref  WHERE nIdRef = 1
SELECT nIdCat FROM Catalog  WHERE szCatName = 'Quenor'
SELECT szCatName, szCatLabel, fVersion, szPaperCat, lCatType, szProviderName FROM Catalog   WHERE nIdCat = 1
SELECT nIdCat FROM Catalog 
SELECT nIdCat, szCatName, szCatLabel, fVersion, szPaperCat, lCatType, szProviderName, tsDate FROM Catalog   ORDER BY szCatLabel
SELECT szTitleName, szTitleLabel FROM Title  WHERE nIdTitle = 1
SELECT Title.szTitleLabel FROM Tree, Title, Catalog  WHERE Tree.nIdTitle = Title.nIdTitle    AND Tree.nIdTree = 10    AND nIdCat = 1
SELECT szImageName FROM Tree  WHERE nIdTree = 10
SELECT szValue FROM Tree  WHERE nIdTree = 10
SELECT nLevel FROM Tree  WHERE nIdTree = 10
SELECT nIdRef FROM Tree WHERE nIdTree = 111
SELECT DISTINCT Tree.nIdTree, Tree.nOrder, Tree.nLevel, Tree.szValue, Tree.nIdTitle FROM Tree FORCE INDEX( TreeIdx2 )   WHERE Tree.nIdParent = 0  ORDER BY Tree.nOrder
SELECT DISTINCT Tree.nIdTree, Tree.nOrder, Tree.nLevel, Tree.szValue, Tree.nIdTitle FROM Tree FORCE INDEX( TreeIdx2 ) , Ref  WHERE Tree.nIdParent = 0    AND Tree.nIdTree = Ref.nIdTree1    AND Ref.nIdBehFamPro IN (1,2)    AND Ref.nIdRef IN (1,2,4)    AND Ref.nIdSymbol <> -1  AND  ref.szref not in (select distinct szref from ref natural join behterm natural join behav  where szBehavName = '-BusBar' )   ORDER BY Tree.nOrder
SELECT DISTINCT Tree.nIdTree, Tree.nOrder, Tree.nLevel, Tree.szValue, Tree.nIdTitle FROM Tree FORCE INDEX( TreeIdx2 ) , ((Ref INNER JOIN BehGrp ON Ref.nIdBehGrp = BehGrp.nIdBehGrp) INNER JOIN BehTerm ON BehGrp.nIdBehGrp = BehTerm.nIdBehGrp) INNER JOIN Behav ON BehTerm.nIdBehav = Behav.nIdBehav  WHERE Tree.nIdParent = 10    AND Tree.nIdTree = Ref.nIdTree2    AND Ref.nIdBehFamPro IN (1,2) AND (((Behav.nType>=2 And Behav.nType<=50)    Or Behav.nType=106 Or Behav.nType=103)  AND Ref.nIdSisterRef <> -1  AND Ref.nRefType > 0)   ORDER BY Tree.nOrder
SELECT DISTINCT Tree.nIdTree, Tree.nOrder, Tree.nLevel, Tree.szValue, Tree.nIdTitle FROM Tree FORCE INDEX( TreeIdx2 ) , Ref, ((Ref INNER JOIN BehGrp ON Ref.nIdBehGrp = BehGrp.nIdBehGrp) INNER JOIN BehTerm ON BehGrp.nIdBehGrp = BehTerm.nIdBehGrp) INNER JOIN Behav ON BehTerm.nIdBehav = Behav.nIdBehav  WHERE Tree.nIdParent = 10    AND Tree.nIdTree = Ref.nIdTree2 AND (((Behav.nType>=2 And Behav.nType<=50)    Or Behav.nType=106 Or Behav.nType=103)  AND Ref.nIdSisterRef <> -1  AND Ref.nRefType > 0)   ORDER BY Tree.nOrder
SELECT DISTINCT szValue, nIdTree, nLevel, nOrder, nIdTitle FROM Tree  WHERE Tree.nIdParent = 0  ORDER BY nOrder
SELECT DISTINCT szValue, nIdTree, nLevel, nOrder, nIdTitle FROM Tree, Ref  WHERE Tree.nIdParent = 0    AND Tree.nIdTree = Ref.nIdTree1    AND Ref.nIdBehFamPro IN (1,2)    AND Ref.nIdRef IN (1,2)  ORDER BY nOrder
SELECT nNature, nType FROM Behav  WHERE szBehavName  = 'DISJ'
SELECT szBehavName, szBehavLabel FROM Behav  WHERE nIdBehav = 1
SELECT szBehavLabel FROM Behav  WHERE szBehavName = 'DISJ'
SELECT szBehavName FROM Behav  WHERE  nIdBehav = 1
SELECT szBehavName  FROM Behav  WHERE nIdBehav = 1
SELECT nIdBehav, szBehavLabel FROM Behav  WHERE szBehavName = 'DISJ'
SELECT nIdBehav FROM Behav  WHERE szBehavName = 'DISJ'
SELECT nIdBehMain, szBehavName, szBehavLabel FROM BehFam, Behav  WHERE nIdBehMain = nIdBehav    AND nIdBehFam = 1
SELECT nIdBehMain FROM BehFam  WHERE nIdBehFam = 1
SELECT nIdBehav FROM BehFamComp, BehFam WHERE BehFamComp.nIdBehFam = BehFam.nIdBehFam   AND BehFamComp.nIdBehav <> BehFam.nIdBehMain   AND BehFamComp.nIdBehFam = 1
SELECT Behav.szBehavName, Behav.szBehavLabel, BehFamComp.nQte FROM Behav, BehFamComp  WHERE Behav.nIdBehav = BehFamComp.nIdBehav    AND Behav.nIdBehav = 1    AND BehFamComp.nIdBehFam = 1
SELECT Behav.nIdBehav, szBehavName, BehFamComp.nQte FROM Ref, BehFamComp, Behav WHERE Ref.nIdBehFamPro = BehFamComp.nIdBehFam AND BehFamComp.nIdBehav = Behav.nIdBehav AND nIdRef = 1
SELECT Behav.nIdBehav, szBehavName FROM Ref NATURAL JOIN BehTerm NATURAL JOIN BehGrp, Behav  WHERE BehTerm.nIdBehav = Behav.nIdBehav   AND nIdRef = 1 ORDER BY BehTerm.nOrder
SELECT Behav.nIdBehav, szBehavName, szBehavLabel FROM Ref NATURAL JOIN BehTerm NATURAL JOIN BehGrp, Behav  WHERE BehTerm.nIdBehav = Behav.nIdBehav   AND nIdRef = 1
SELECT szTerminal, nIdBehav FROM ref NATURAL JOIN BehTerm  WHERE nIdRef = 1   ORDER BY nOrder
SELECT Behav.nIdBehav,  Behav.szBehavName,  Behav.szBehavLabel, BehTerm.szTerminal FROM Ref, BehTerm,  Behav  WHERE Ref.nIdBehGrp = BehTerm.nIdBehGrp    AND BehTerm.nIdBehav = Behav.nIdBehav    AND nIdRef = 1    ORDER BY BehTerm.nOrder
SELECT nIdBehFam FROM BehFam, Behav WHERE BehFam.nIdBehMain = Behav.nIdBehav AND Behav.szBehavName = 'DISJ'
SELECT nQte FROM Behav, BehFamComp  WHERE BehFamComp.nIdBehav = Behav.nIdBehav    AND BehFamComp.nIdBehFam = 1    AND szBehavName = 'AUX'
SELECT nRuleType, nIdBehav1, nIdBehav2, nIdBehav3, nIdBehav4, nIdBehav5, nQte, nSi,nSiRuleType, nSiIdBehav1, nSiIdBehav2, nSiIdBehav3, nSiIdBehav4, nSiIdBehav5, nSiQte FROM BehFamRule WHERE nIdBehFam = 1
SELECT nSi, nRuleType, nIdBehav1, nIdBehav2, nIdBehav3, nIdBehav4, nIdBehav5, nQte FROM BehFamRule WHERE nIdBehFam = 5
SELECT nRuleType, nIdBehav1, nIdBehav2, nIdBehav3, nIdBehav4, nIdBehav5, nQte FROM BehFamRule  WHERE nIdBehRule = 1
SELECT nIdBehRule FROM BehFamRule WHERE nIdBehFam = 1
SELECT BehFamAccess.nIdRef, Ref.szRef FROM BehFamAccess FORCE INDEX (BehFamAccessIdx1), Ref  WHERE BehFamAccess.nIdBehFam = 1    AND BehFamAccess.nIdRef = Ref.nIdRef    ORDER BY Ref.szRef
SELECT BehFamAccess.nIdRef, Ref.szRef FROM BehFamAccess, Ref  WHERE BehFamAccess.nIdBehFam = 1    AND BehFamAccess.nIdRef = Ref.nIdRef    ORDER BY Ref.szRef
SELECT BehFamAccess.nIdRef FROM Ref, BehFamAccess  WHERE Ref.nIdBehFamPro = BehFamAccess.nIdBehFam  AND Ref.nIdRef = 1
SELECT Ref.nIdRef FROM Ref, BehFamAccess  WHERE Ref.nIdBehFamPro = BehFamAccess.nIdBehFam  AND BehFamAccess.nIdRef = 19
SELECT DISTINCT Ref.nIdRef, Ref.szRef FROM Ref NATURAL JOIN BehFamAccess  WHERE szRef LIKE 'QH%'    AND BehFamAccess.nIdBehFam IN (1,2)  AND nIdCat = 1
SELECT DISTINCT Ref.nIdRef, Ref.szRef FROM Ref NATURAL JOIN BehFamAccess  WHERE lRefEan = '4901'    AND BehFamAccess.nIdBehFam IN (1)  AND nIdCat = 1
SELECT DISTINCT Ref.nIdRef, Ref.szRef FROM Ref NATURAL JOIN BehFamAccess  WHERE szRefLabel LIKE '%kontakt%'  AND BehFamAccess.nIdBehFam = 1  AND nIdCat = 1
SELECT DISTINCT Ref.nIdRef, Ref.szRef FROM Ref NATURAL JOIN BehFamAccess  WHERE szLocalRef = 'EL 1350011'  AND BehFamAccess.nIdBehFam = 1  AND nIdCat = 1
SELECT nIdModel, lModelType, nModelSpecialType, szModelTable FROM Model  WHERE szModelName = 'In'
SELECT nIdModel, szModelName, szModelTable FROM Model
SELECT nIdModel, szModelName, szModelLabel, lModelType, nModelSpecialType, szModelTable FROM Model
SELECT Model.nIdModel, szModelLabel, szUnitLabel, lModelType, nModelSpecialType, szFormat, szModelTable FROM Ref, CardOrder, Model WHERE Ref.nIdCard = CardOrder.nIdCard AND CardOrder.nIdModel = Model.nIdModel AND szModelName = 'In' AND Ref.nIdRef = 1
SELECT Model.nIdModel, szModelLabel, szUnitLabel,	lModelType, nModelSpecialType, szFormat, szModelTable		FROM Ref, CardOrder, Model			WHERE Ref.nIdCard = CardOrder.nIdCard				AND CardOrder.nIdModel = Model.nIdModel				AND szModelName = 'In'				AND nIdRef = 1
SELECT Model.nIdModel, szModelName, szModelLabel, szUnitLabel, nType, lModelType, nModelSpecialType, szFormat, szModelTable FROM Ref, CardOrder, Model WHERE Ref.nIdCard = CardOrder.nIdCard AND CardOrder.nIdModel = Model.nIdModel AND nIdRef = 1 AND szModelName IN ('In','Kurve') ORDER BY szModelLabel
SELECT Model.nIdModel, szModelName, szModelLabel, szUnitLabel, nType, lModelType, nModelSpecialType, szFormat, szModelTable FROM Ref, CardOrder, Model WHERE Ref.nIdCard = CardOrder.nIdCard   AND CardOrder.nIdModel = Model.nIdModel   AND nIdRef = 1 ORDER BY nOrder
SELECT  lValue  FROM DatLong_1  WHERE nIdRef = 6    AND nIdModel = 5
SELECT  fValue  FROM DatFloat_1  WHERE nIdRef = 1    AND nIdModel = 3
SELECT  szValue  FROM DatString_1  WHERE nIdRef = 1    AND nIdModel = 4
SELECT  nValue  FROM DatShort_1  WHERE nIdRef = 1    AND nIdModel = 1
SELECT  lValue1, lValue2, lValue3, szOther  FROM DatLong_1  WHERE nIdRef = 8    AND nIdModel = 7
SELECT  fValue1, fValue2, fValue3, szOther  FROM DatFloat_1  WHERE nIdRef = 10    AND nIdModel = 8
SELECT  szValue1, szValue2, szValue3, szOther  FROM DatString_1  WHERE nIdRef = 10    AND nIdModel = 15
SELECT  nValue1, nValue2, nValue3, szOther  FROM DatShort_1  WHERE nIdRef = 17    AND nIdModel = 9
SELECT nValue FROM DatShort_1  WHERE nIdRef = 1    AND nIdModel = 1
SELECT lValue FROM DatLong_1  WHERE nIdRef = 6    AND nIdModel = 5
SELECT fValue FROM DatFloat_1  WHERE nIdRef = 1    AND nIdModel = 3
SELECT dValue FROM DatDouble_1  WHERE nIdRef = 1    AND nIdModel = 14
SELECT szValue FROM DatString_1  WHERE nIdRef = 1    AND nIdModel = 4
SELECT szOther FROM DatShort_1  WHERE nIdRef = 16    AND nIdModel = 10
SELECT nValue1, nValue2 FROM DatShort_1  WHERE nIdRef = 17    AND nIdModel = 9
SELECT nIdRef, nValue  FROM DatShort_1  WHERE nIdModel = 1 AND nValue >= 16.000000 
SELECT nIdRef, lValue  FROM DatLong_1  WHERE nIdModel = 5 AND lValue = 30.000000 
SELECT nIdRef, fValue  FROM DatFloat_1  WHERE nIdModel = 3 AND fValue < 10.000000 
SELECT nIdRef, fValue  FROM DatFloat_1  WHERE nIdModel = 6
SELECT nIdRef, szValue  FROM DatString_1  WHERE nIdModel = 4 AND szValue = 'C'
SELECT nIdRef, nValue1, nValue2, nValue3, szOther  FROM DatShort_1  WHERE nIdModel = 10
SELECT nIdRef, lValue1, lValue2, lValue3, szOther  FROM DatLong_1  WHERE nIdModel = 7 AND nIdRef IN (8,9)
SELECT nRefType, szRef, szRefLabel, szLocalRef, szRefShortLabel, nIdCat, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, STRING(nSalesPrice), STRING(nSalesPrice2), nIdService, nIdFamily, nIdCateg, nIdMessage, szClass, nNbPackage,  nQtyInRef,  nIdSymbol, nIdRefSubst, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szDrawingFileName, szPictureFileName, nUnit FROM Ref   WHERE nIdRef = 1 
SELECT nRefType, szRef, szRefLabel, szLocalRef, szRefShortLabel, nIdCat, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, STRING(nSalesPrice), STRING(nSalesPrice2), nIdService, nIdCateg, szClass, nIdTechTree, nIdSymbol, nIdRefSubst, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szPictureFileName, szDrawingFileName FROM Ref   WHERE nIdRef = 1 
SELECT szServName, szServLabel, tStudy, tMounting, tWiring, tInstall, STRING(nMountingCost), STRING(nWiringCost) FROM Service WHERE nIdService = 1
SELECT szServName, szServLabel, STRING(tStudy), STRING(tMounting), STRING(tWiring), STRING(tInstall), STRING(nMountingCost), STRING(nWiringCost) FROM Service WHERE nIdService = 1
SELECT szSymMultiName, szSymUniName FROM Ref, Symbol WHERE Ref.nIdSymbol = Symbol.nIdSymbol AND Ref.nIdRef = 1
SELECT szFamilyName FROM Family  WHERE nIdFamily = 1
SELECT szCategName, szCategLabel FROM Categ  WHERE nIdCateg = 1
SELECT szMessageLabel FROM InfoProduit  WHERE nIdMessage = 1
SELECT szTechFileName FROM TechDocTree  WHERE nIdTechTree = 1
SELECT nIdRef, nQte FROM RefComp WHERE nIdRefParent = 28 ORDER BY nOrder
SELECT nIdRefParent FROM RefComp WHERE nIdRef = 2 AND nQte = 3
SELECT count(*) FROM RefComp WHERE nIdRefParent = 28
SELECT nIdSisterRef  FROM Ref  WHERE nIdRef = 19
SELECT nIdSisterRef FROM Ref WHERE nIdRef = 1
SELECT nIdSisterRef FROM Ref WHERE szRef = 'Q60C16-1'
SELECT nIdSisterRef FROM Ref WHERE nIdRef IN (1,6) AND nIdSisterRef != -1
SELECT nIdSisterRef FROM Ref WHERE szRef IN ('Q60C16-1','QR40-2-30') AND nIdSisterRef != -1
SELECT nIdSisterRef FROM SisterRef WHERE szSisterRefName = 'DISJ1P'
SELECT nIdRefGrp FROM FindRefGrp WHERE nIdSisterRef = 1 AND nNbRefsInGrp = 1
SELECT nNbDMd FROM RefGrp WHERE nIdRefGrp = 1
SELECT f1.nIdRefGrp  FROM FindRefGrp as f1  WHERE f1.nIdSisterRef = 1 
-- As the group search writes it (a parenthesised join list; SQLite hides aliases inside the parentheses):
-- SELECT f1.nIdRefGrp  FROM FindRefGrp as f1  JOIN (  FindRefGrp as f2  )  ON  f1.nIdRefGrp = f2.nIdRefGrp  WHERE f1.nIdSisterRef = 1  AND f2.nIdSisterRef = 6 
SELECT f1.nIdRefGrp  FROM FindRefGrp as f1  JOIN  FindRefGrp as f2  ON  f1.nIdRefGrp = f2.nIdRefGrp  WHERE f1.nIdSisterRef = 1  AND f2.nIdSisterRef = 6 
-- As the group search writes it (a parenthesised join list; SQLite hides aliases inside the parentheses):
-- SELECT f1.nIdRefGrp  FROM FindRefGrp as f1  JOIN  FindRefGrp as f2   ON  f1.nIdRefGrp = f2.nIdRefGrp  JOIN  FindRefGrp as f3   ON  f2.nIdRefGrp = f3.nIdRefGrp  WHERE f1.nIdSisterRef = 1  AND f2.nIdSisterRef = 6  AND f3.nIdSisterRef = 6 
SELECT f1.nIdRefGrp  FROM FindRefGrp as f1  JOIN  FindRefGrp as f2  JOIN  FindRefGrp as f3  ON  f1.nIdRefGrp = f2.nIdRefGrp  AND  f2.nIdRefGrp = f3.nIdRefGrp  WHERE f1.nIdSisterRef = 1  AND f2.nIdSisterRef = 6  AND f3.nIdSisterRef = 6 
SELECT count(*) FROM FindRefGrp WHERE nIdSisterRef NOT IN ( 1,6 )
SELECT nMountType, szPanelName FROM RefGrp WHERE nIdRefGrp = 7
SELECT szPanelName FROM RefGrpPanels WHERE nIdRefGrp = 7 ORDER BY nOrder
SELECT szPanelName, szSisterRefLabel FROM RefGrp, FindRefGrp, SisterRef WHERE szPanelName like '#%' AND RefGrp.nIdRefGrp=FindRefGrp.nIdRefGrp AND FindRefGrp.nIdSisterRef=SisterRef.nIdSisterRef
SELECT szValue FROM RefGrp, FindRefGrp, SisterRef, Ref, DatString_1, Model WHERE szPanelName = 'F1' AND RefGrp.nIdRefGrp=FindRefGrp.nIdRefGrp AND FindRefGrp.nIdSisterRef=SisterRef.nIdSisterRef AND Ref.nIdSisterRef=SisterRef.nIdSisterRef AND DatString_1.nIdRef=Ref.nIdRef AND DatString_1.nIdModel=Model.nIdModel AND szModelName='-BaseRep'
SELECT BehFamComp.nIdBehFam FROM BehFamComp  INNER JOIN BehFamComp AS BehFamComp1 ON BehFamComp.nIdBehFam = BehFamComp1.nIdBehFam INNER JOIN BehFamComp AS BehFamComp2 ON BehFamComp1.nIdBehFam = BehFamComp2.nIdBehFam WHERE BehFamComp.nIdBehav = 1 AND BehFamComp1.nIdBehav = 8 AND BehFamComp2.nIdBehav = 9
SELECT Ref.nIdRef FROM Ref WHERE  (nIdBehFamPro=1)  OR (nIdBehFamPro=2) 
SELECT nIdRef, szRef FROM Ref WHERE szRef LIKE 'Q60%'    AND Ref.nIdBehFamPro IS NOT NULL    AND Ref.nIdBehFamPro <> '-1'  AND nIdCat = 1  AND nRefType > 0 AND Ref.nIdSymbol <> -1  AND  ref.szref not in (select distinct szref from ref natural join behterm natural join behav  where szBehavName = '-BusBar' ) 
SELECT nIdRef, szRef FROM Ref WHERE lRefEan = '4102'    AND Ref.nIdBehFamPro IN (1,2)  AND nIdCat = 1  AND nRefType > 0
SELECT DISTINCT Ref.nIdRef, Ref.szRef FROM  ((Ref INNER JOIN BehGrp ON Ref.nIdBehGrp = BehGrp.nIdBehGrp) INNER JOIN BehTerm ON BehGrp.nIdBehGrp = BehTerm.nIdBehGrp) INNER JOIN Behav ON BehTerm.nIdBehav = Behav.nIdBehav WHERE szRefLabel LIKE '%C16%'    AND Ref.nIdBehFamPro IN (1,2)  AND nIdCat = 1  AND nRefType > 0 AND ((Behav.nType>=2 And Behav.nType<=50)    Or Behav.nType=106 Or Behav.nType=103)  AND Ref.nIdSisterRef <> -1 
SELECT DISTINCT Ref.nIdRef, Ref.szRef FROM  ((Ref INNER JOIN BehGrp ON Ref.nIdBehGrp = BehGrp.nIdBehGrp) INNER JOIN BehTerm ON BehGrp.nIdBehGrp = BehTerm.nIdBehGrp) INNER JOIN Behav ON BehTerm.nIdBehav = Behav.nIdBehav WHERE szLocalRef = 'EL 1301016'    AND Ref.nIdBehFamPro IS NOT NULL    AND Ref.nIdBehFamPro <> '-1'  AND nIdCat = 1  AND nRefType > 0
SELECT nIdRef FROM Ref  WHERE nIdCat = 1    AND Ref.nIdBehFamPro IN (1,2)    ORDER BY szRef
SELECT nIdRef FROM Ref WHERE nIdCat = 1 AND nIdRef = 2
SELECT nQte  FROM Behav  INNER JOIN ((Ref INNER JOIN BehFam ON Ref.nIdBehFamPro = BehFam.nIdBehFam)  INNER JOIN BehFamComp ON BehFam.nIdBehFam = BehFamComp.nIdBehFam)  ON Behav.nIdBehav = BehFamComp.nIdBehav  WHERE ((Behav.szBehavName ='PlaCablH') AND (Ref.nIdRef=1))
UPDATE ref SET szLocalRef = 'EL 1301016' WHERE nIdRef = 2
SELECT TechDoc.nIdTechDoc, TechDoc.szDocLabel, TechDoc.szDocFileName FROM TechDoc JOIN TechDocRef ON TechDoc.nIdTechDoc = TechDocRef.nIdTechDoc WHERE TechDocRef.nIdRef = 1 ORDER BY TechDoc.nDocType
SELECT TechDoc.nIdTechDoc, TechDoc.szDocLabel, TechDoc.szDocFileName FROM TechDoc JOIN Catalog ON TechDoc.szProviderName = Catalog.szProviderName WHERE TechDoc.nDocType = 1 AND Catalog.nIdCat = 1
SELECT COUNT(*) FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique  AND HeightBar = 20 AND WidthBar = 5 AND ((BrovaneUsed = 4) OR (BrovaneUsed = 5) OR (BrovaneUsed = 6) OR (BrovaneUsed = 7))    AND (SysType = 5 OR SysType = 3 ) AND (PoleNumber = 3) AND (BusBarMounting = 1) AND (BarMounting = 1) AND (BarByPole >= 1) AND (BarByPole <= 2) AND (Entraxe >= 40) AND (Entraxe <= 185) AND (BarType = 1) AND (BusBarType=1 OR BusBarType=2)  AND (Mounting = 1) AND (nPosition = 0) AND (LargeurEnv = '600' OR LargeurEnv = '' OR LargeurEnv IS NULL) AND (ProfEnv = '250' OR ProfEnv = '' OR ProfEnv IS NULL)
SELECT SysType, BusBarMounting, BarMounting, PoleNumber, Entraxe, BarByPole, Intensity, Panel FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique  AND HeightBar = 20 AND WidthBar = 5 AND SysType = -1
SELECT DISTINCT SysType FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique  AND HeightBar = 20 AND WidthBar = 5 AND ((BrovaneUsed = 2) OR (BrovaneUsed = 3) OR (BrovaneUsed = 6) OR (BrovaneUsed = 7))
SELECT DISTINCT SysType  FROM BusBar 
SELECT DISTINCT BusBarMec.LargeurEnv  FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique  AND BusBar.SysType = 5  AND (BusBarType=1) 
SELECT DISTINCT BusBarMec.ProfEnv  FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique  AND BusBar.SysType = 5  AND (Mounting = 1) AND (LargeurEnv = '600')
SELECT COUNT(*) FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique   AND nPosition = 0 AND ((BrovaneUsed = 1) OR (BrovaneUsed = 3) OR (BrovaneUsed = 5) OR (BrovaneUsed = 7))
SELECT COUNT(*) FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique  AND BusBarMounting = 1
SELECT COUNT(*) FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique  AND BarMounting = 1
SELECT COUNT(*) FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique  AND HeightBar = 20 AND WidthBar = 5 AND BusBarMounting = 1
SELECT COUNT(*) FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique  AND HeightBar = 20 AND WidthBar = 5 AND BarMounting = 1
SELECT DISTINCT Mounting FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique AND (SysType = 5 )
SELECT DISTINCT PoleNumber FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique  AND HeightBar = 20 AND WidthBar = 5 AND (SysType = 5 )
SELECT DISTINCT WidthBar, HeightBar FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique AND (SysType = 5 )
SELECT COUNT(*) FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique  AND BarType = 1 AND (SysType = 5 ) AND BusBar.HeightBar = 20 AND BusBar.WidthBar = 5
SELECT DISTINCT LongueurBar FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique AND (SysType = 5 ) AND HeightBar = 20 AND WidthBar = 5 
SELECT DISTINCT BarByPole FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique  AND HeightBar = 30 AND WidthBar = 10
SELECT DISTINCT Entraxe FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique  AND HeightBar = 30 AND WidthBar = 10
SELECT ISNULL(IdRefMecanique, -1), ISNULL(IdRefSupportInt, -1) FROM BusBar, BusBarMec, BusBarLink, BusBarIcc  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique  AND BusBarMec.IdSupportInt = BusBarIcc.IdSupportInt  AND HeightBar = 20  AND WidthBar = 5  AND BarByPole = 1  AND (SysType = 5 ) AND (Mounting = 1)
SELECT Intensity, Panel, IdRefMecanique, SysType FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique  AND HeightBar = 20 AND WidthBar = 5 AND (SysType = 5 ) AND  LongueurBar = 550
-- As first written the short-circuit look-up joins neither BusBar nor its section columns' table:
-- SELECT IdRefSupportInt , Icc1, ... FROM BusBarMec, BusBarLink, BusBarIcc WHERE ... AND HeightBar = 1 AND WidthBar = 1 ...
SELECT BusBarMec.IdRefSupportInt , BusBarIcc.Icc1, BusBarIcc.Icc2, BusBarIcc.Icc3, BusBarIcc.Icc4, BusBarIcc.Icc5, BusBarIcc.Icc6, BusBarIcc.Icc7, BusBarIcc.Icc8, BusBarIcc.DistIcc1, BusBarIcc.DistIcc2, BusBarIcc.DistIcc3, BusBarIcc.DistIcc4, BusBarIcc.DistIcc5, BusBarIcc.DistIcc6, BusBarIcc.DistIcc7, BusBarIcc.DistIcc8 FROM BusBar, BusBarMec, BusBarLink, BusBarIcc  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarMec.IdMecanique = BusBarLink.IdMecanique  AND BusBarLink.IdBusBarIcc = BusBarIcc.IdBusBarIcc  AND BusBarMec.IdRefMecanique = 25 AND BusBar.HeightBar = 20 AND BusBar.WidthBar = 5 AND BusBar.BarByPole = 1 AND (Mounting = 1) AND (BusBarType=1)
SELECT SysType, BarMounting, HeightBar, WidthBar, PoleNumber, Entraxe, BarByPole, Intensity, BarType, BusBarMounting, nPosition, Mounting, IdRefMecanique, IdRefsupportInt, LongueurBar, LargeurEnv, ProfEnv FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique  AND Panel = 'SK250'
SELECT IdRefMecanique, IdRefSupportInt, LongueurBar, Panel FROM BusBar NATURAL JOIN BusBarLink NATURAL JOIN BusBarMec WHERE BusBarMec.IdMecanique IN ( SELECT IdMecanique FROM BusBarMec WHERE LongueurBar = ( SELECT Max(LongueurBar) FROM BusBarMec NATURAL JOIN BusBarLink NATURAL JOIN BusBar WHERE LongueurBar <= 700 AND HeightBar = 20 AND WidthBar = 5  AND (Mounting = 1) AND (SysType = 5 ) ) AND (Mounting = 1) ) AND (SysType = 5 ) AND HeightBar = 20 AND WidthBar = 5
SELECT DISTINCT Intensity FROM BusBar, BusBarMec, BusBarLink  WHERE (BusBarLink.IdBusBar = BusBar.IdBusBar)  AND (BusBarLink.IdMecanique = BusBarMec.IdMecanique) AND (SysType = 5 ) AND BusBar.HeightBar = 20 AND BusBar.WidthBar = 5 ORDER BY Intensity ASC
SELECT DISTINCT HeightBar, WidthBar FROM BusBar, BusBarMec, BusBarLink  WHERE (BusBarLink.IdBusBar = BusBar.IdBusBar)  AND (BusBarLink.IdMecanique = BusBarMec.IdMecanique) ORDER BY HeightBar,WidthBar ASC
SELECT DISTINCT Panel FROM BusBar, BusBarMec, BusBarLink  WHERE (BusBarLink.IdBusBar = BusBar.IdBusBar)  AND (BusBarLink.IdMecanique = BusBarMec.IdMecanique) ORDER BY Panel ASC
SELECT SysType  FROM BusBar  WHERE (SysType = 5)  AND ((BrovaneUsed = 2) OR (BrovaneUsed = 3) OR (BrovaneUsed = 6) OR (BrovaneUsed = 7)) 
SELECT DISTINCT CableStyle, CableTyp, CableMaterial FROM Cable ORDER BY CableStyle, CableTyp, CableMaterial
SELECT szCableName, szCableLabel, CableStyle, CableMaterial, Insulator, Sheath, NbrWire, WireSection, NeutralWireSection, PEWireSection, IbCableBuried, IbCable, Numbering, CableTyp FROM Cable WHERE CableStyle = 2 AND CableTyp = 'PFSP' AND CableMaterial = 'Cu' ORDER BY NbrWire, WireSection
SELECT RegimeNeutre, Reseau, Tension, Puissance, UnitePuissance, Intensite FROM Source WHERE TypeSource = 1 ORDER BY UnitePuissance, Puissance
SELECT szImageFileName  FROM FamEnclosure  WHERE nIdFamTovren= 1
SELECT RefInConf.nIdConf, EnclosureConfig.nIPBase, EnclosureConfig.nIP1, EnclosureConfig.nIPMax, EnclosureConfig.ProfondeurC, nIdRef1pp, nIdRef1pt, nIdRef1sp, nIdRef2pp, nIdRef2pt, nIdRef2sp, EnclosureConfig.nBehav1ForIPMax, EnclosureConfig.nBehav2ForIPMax, EnclosureConfig.nBehav3ForIPMax FROM (RefInConf INNER JOIN EnclosureConfig ON RefInConf.nIdConf = EnclosureConfig.nIdConf) INNER JOIN FamEnclosure ON EnclosureConfig.nIdEnclosureFamily = FamEnclosure.nIdEnclosureFamily WHERE RefInConf.nIdConf IN ( SELECT RefInConf.nIdConf FROM (RefInConf INNER JOIN EnclosureConfig ON RefInConf.nIdConf = EnclosureConfig.nIdConf) INNER JOIN FamEnclosure ON EnclosureConfig.nIdEnclosureFamily = FamEnclosure.nIdEnclosureFamily GROUP BY RefInConf.nIdConf, EnclosureConfig.szConfLabel, FamEnclosure.nIPMax, FamEnclosure.nTypSys HAVING Count(RefInConf.nPosInConf)=1 AND FamEnclosure.nIPMax=43 AND FamEnclosure.nTypSys=5 ) AND RefInConf.nNbRows=2 AND RefInConf.nNbStepsByRow=6 AND EnclosureConfig.nTypeMontageVignette=-1
SELECT EnclosureConfig.nIPBase, EnclosureConfig.nIPMax  FROM (RefInConf INNER JOIN EnclosureConfig ON RefInConf.nIdConf = EnclosureConfig.nIdConf) INNER JOIN FamEnclosure ON EnclosureConfig.nIdEnclosureFamily = FamEnclosure.nIdEnclosureFamily WHERE RefInConf.nIdConf IN ( SELECT RefInConf.nIdConf FROM (RefInConf INNER JOIN EnclosureConfig ON RefInConf.nIdConf = EnclosureConfig.nIdConf) INNER JOIN FamEnclosure ON EnclosureConfig.nIdEnclosureFamily = FamEnclosure.nIdEnclosureFamily GROUP BY RefInConf.nIdConf, EnclosureConfig.szConfLabel, FamEnclosure.nIPMax, FamEnclosure.nTypSys HAVING Count(RefInConf.nPosInConf)=1 AND FamEnclosure.nIPMax=43 AND FamEnclosure.nTypSys=5 ) AND RefInConf.nNbRows=2 AND RefInConf.nNbStepsByRow=6 AND EnclosureConfig.nTypeMontageVignette=-1
SELECT nOrder, nIdRef, nIdGroup  FROM SisterRefInConf WHERE nIdRefC=1000 ORDER BY nOrder
SELECT szName, szLabel FROM UtFonction WHERE ( nIdFonction = 1) 
SELECT szName, szLabel, szImageFileName FROM UtGamme WHERE nIdGamme = 1
SELECT szName, szLabel, nOrder FROM UtSupport WHERE nIdSupport= 1
SELECT nIdFonction FROM UtGammeFonction WHERE ( nIdGamme = 1 and nIdFonction = 1) 
SELECT UtGammeFonction.nIdGamme  FROM UtGammeFonction  WHERE (((UtGammeFonction.nIdGamme)= 1) AND ((UtGammeFonction.nIdFonction)= 1))
SELECT nIdGamme FROM UtGammeSupport WHERE (((nIdSupport)= 1) AND ((nIdGamme)= 1))
SELECT nIdSupport FROM UtGammeSupport WHERE (nIdSupport= 1) AND (nIdGamme= 1)
SELECT nNbUnit  FROM UtGammeFonction  WHERE (((nIdGamme)=1) AND ((nIdFonction)=1)) AND nNbUnit IS NOT NULL
SELECT nIdTreeGamme, szLabel, nIdGamme FROM UtTreeGamme WHERE nIdTreeParentGamme = -1 ORDER BY nOrder 
SELECT nIdGamme FROM UtGammeFonction WHERE nIdFonction = 1 ORDER BY nIdGamme
SELECT nIdGamme FROM UtGammeSupport WHERE nIdSupport = 1 ORDER BY nIdGamme
SELECT nIdTreeFonction,  szLabel FROM UtTreeFonction WHERE nIdParentTreeFonction = -1 ORDER BY nOrder 
SELECT nIdTreeFonction, nIdParentTreeFonction, szLabel, nOrder FROM UtTreeFonction WHERE nIdParentTreeFonction = 1 AND nIdTreeFonction IN ( SELECT nidTreeFonction FROM UtTreeFonction WHERE nIdTreeFonction IN ( SELECT nidTreeFonction FROM UtTreeFonction WHERE nIdFonction IN ( SELECT nIdFonction FROM UtGammeFonction WHERE nIdGamme = 1 ))) ORDER BY 4
SELECT nIdTreeFonction, nIdParentTreeFonction, szLabel, nOrder FROM UtTreeFonction WHERE nIdParentTreeFonction = -1 AND nIdTreeFonction IN ( SELECT nidTreeFonction FROM UtTreeFonction WHERE nIdTreeFonction IN ( SELECT nidTreeFonction FROM UtTreeFonction WHERE nIdFonction IN ( SELECT nIdFonction FROM UtGammeFonction WHERE nIdGamme = 1 ))) UNION SELECT nIdTreeFonction, nIdParentTreeFonction, szLabel, nOrder FROM UtTreeFonction WHERE nIdParentTreeFonction = -1 AND nIdTreeFonction IN ( SELECT nIdParentTreeFonction FROM UtTreeFonction WHERE nIdTreeFonction IN ( SELECT nidTreeFonction FROM UtTreeFonction WHERE nIdFonction IN ( SELECT nIdFonction FROM UtGammeFonction WHERE nIdGamme = 1 ))) ORDER BY 4
SELECT nIdTreeFonction, nIdParentTreeFonction, szLabel, nOrder FROM UtTreeFonction WHERE nIdParentTreeFonction = -1 AND nIdTreeFonction IN ( SELECT nidTreeFonction FROM UtTreeFonction WHERE nIdTreeFonction IN ( SELECT nidTreeFonction FROM UtTreeFonction WHERE nIdFonction IN ( SELECT nIdFonction FROM UtGammeFonction WHERE nIdGamme = 2 ))) UNION SELECT nIdTreeFonction, nIdParentTreeFonction, szLabel, nOrder FROM UtTreeFonction WHERE nIdParentTreeFonction = -1 AND nIdTreeFonction IN ( SELECT nIdParentTreeFonction FROM UtTreeFonction WHERE nIdTreeFonction IN ( SELECT nidTreeFonction FROM UtTreeFonction WHERE nIdFonction IN ( SELECT nIdFonction FROM UtGammeFonction WHERE nIdGamme = 2 ))) UNION SELECT nIdTreeFonction, nIdParentTreeFonction, szLabel, nOrder FROM UtTreeFonction WHERE nIdParentTreeFonction = -1 AND nIdTreeFonction IN ( SELECT nIdParentTreeFonction FROM UtTreeFonction WHERE nIdTreeFonction IN ( SELECT nIdParentTreeFonction FROM UtTreeFonction WHERE nIdTreeFonction IN ( SELECT nidTreeFonction FROM UtTreeFonction WHERE nIdFonction IN ( SELECT nIdFonction FROM UtGammeFonction WHERE nIdGamme = 2 )))) UNION SELECT nIdTreeFonction, nIdParentTreeFonction, szLabel, nOrder FROM UtTreeFonction WHERE nIdParentTreeFonction = -1 AND nIdTreeFonction IN ( SELECT nIdParentTreeFonction FROM UtTreeFonction WHERE nIdTreeFonction IN ( SELECT nIdParentTreeFonction FROM UtTreeFonction WHERE nIdTreeFonction IN ( SELECT nIdParentTreeFonction FROM UtTreeFonction WHERE nIdTreeFonction IN ( SELECT nidTreeFonction FROM UtTreeFonction WHERE nIdFonction IN ( SELECT nIdFonction FROM UtGammeFonction WHERE nIdGamme = 2 ))))) ORDER BY 4
SELECT nIdTreeFonction, nIdParentTreeFonction, szLabel, nOrder FROM UtTreeFonction WHERE nIdParentTreeFonction = 10 AND nIdTreeFonction IN ( SELECT nidTreeFonction FROM UtTreeFonction WHERE nIdTreeFonction IN ( SELECT nidTreeFonction FROM UtTreeFonction WHERE nIdFonction IN ( SELECT nIdFonction FROM UtGammeFonction WHERE nIdGamme = 2 ))) UNION SELECT nIdTreeFonction, nIdParentTreeFonction, szLabel, nOrder FROM UtTreeFonction WHERE nIdParentTreeFonction = 10 AND nIdTreeFonction IN ( SELECT nIdParentTreeFonction FROM UtTreeFonction WHERE nIdTreeFonction IN ( SELECT nidTreeFonction FROM UtTreeFonction WHERE nIdFonction IN ( SELECT nIdFonction FROM UtGammeFonction WHERE nIdGamme = 2 ))) UNION SELECT nIdTreeFonction, nIdParentTreeFonction, szLabel, nOrder FROM UtTreeFonction WHERE nIdParentTreeFonction = 10 AND nIdTreeFonction IN ( SELECT nIdParentTreeFonction FROM UtTreeFonction WHERE nIdTreeFonction IN ( SELECT nIdParentTreeFonction FROM UtTreeFonction WHERE nIdTreeFonction IN ( SELECT nidTreeFonction FROM UtTreeFonction WHERE nIdFonction IN ( SELECT nIdFonction FROM UtGammeFonction WHERE nIdGamme = 2 )))) ORDER BY 4
SELECT nIdFonction  FROM UtTreeFonction  WHERE nIdTreeFonction = 2
SELECT nIdSupport,  szLabel FROM UtSupport ORDER BY nOrder
SELECT UtGammeSupport.nIdSupport, UtSupport.szLabel FROM UtSupport INNER JOIN UtGammeSupport ON UtSupport.nIdSupport = UtGammeSupport.nIdSupport WHERE UtGammeSupport.nIdGamme=1
SELECT szTabFile, szBMPFile, szDrawingFile, szAgencyName, szAgencyLocality, szBehavVDI FROM VNB, Agency WHERE VNB.nIdAgency = Agency.nIdAgency AND szVNBName = 'Fjordnett AS' AND szRegionName = 'Vestland'
SELECT szVNBName, szRegionName FROM VNB WHERE szVNBName LIKE 'Fjord%' ORDER BY szVNBName
SELECT szVNBName, szRegionName FROM VNB WHERE szRegionName = 'Vestland' ORDER BY szVNBName
SELECT DISTINCT szVNBName, szRegionName FROM VNB, VNBlocality, locality WHERE VNB.nIdVNB = VNBlocality.nIdVNB AND VNBlocality.nIdLocality = locality.nIdLocality AND szLocalityName LIKE 'Ber%' ORDER BY szVNBName, szRegionName
SELECT DISTINCT szVNBName, szRegionName FROM VNB, VNBlocality, locality WHERE VNB.nIdVNB = VNBlocality.nIdVNB AND VNBlocality.nIdLocality = locality.nIdLocality AND szLocalityPostCode = 5003 ORDER BY szVNBName, szRegionName
SELECT szVNBName, szRegionName FROM VNB ORDER BY szVNBName
-- @database admin
SELECT nIdCompany, szShortCompanyName, szCompanyName FROM Company  WHERE 0 < nIdCompany   AND nIdCompany <= 99   AND MOD (nMisc,2) = 1   ORDER BY szShortCompanyName
SELECT nIdCompany, szShortCompanyName, szCompanyName FROM Company  WHERE 0 < nIdCompany   AND nIdCompany <= 99   ORDER BY szShortCompanyName
SELECT DISTINCT nIdTree, szValue, nOrder FROM Tree, Ref WHERE Tree.nIdParent = -1   AND Tree.nIdTree = Ref.nIdFunction    ORDER BY nOrder
SELECT DISTINCT nIdTree, szValue, nOrder FROM Tree, Ref WHERE Tree.nIdParent = -1   AND Tree.nIdTree = Ref.nIdFamily    ORDER BY nOrder
SELECT nIdRef FROM Ref WHERE nIdProvider = 2  AND nIdFunction = 1  AND nIdFamily = 10
SELECT nIdRef FROM Ref  WHERE szRefLabel LIKE '%hvit%'  AND nIdProvider = 2 AND MOD( nFlags, 2 ) = 1
SELECT nIdMacro, szMacroName FROM Macro
SELECT szMacroName, szMacroLabel FROM Macro  WHERE nIdMacro = 1
SELECT nIdMacroGrp, nIdMacroComp, nIdMainRef, nQte FROM MacroGrp WHERE nIdMacro = 1
SELECT nIdMacroComp, nIdMainRef, nQte FROM MacroGrp  WHERE nIdMacroGrp = 1
SELECT nIdRef, nQte 	FROM MacroComp	 WHERE nIdMacroComp = 1
SELECT szShortCompanyName FROM Company  WHERE nIdCompany = 1
SELECT szShortCompanyName, szCompanyName FROM Company  WHERE nIdCompany = 1
SELECT nIdCompany, szCompanyName FROM Company WHERE szShortCompanyName = 'Elvik'
SELECT nIdRef FROM Ref, Company  WHERE Company.nIdCompany = Ref.nIdProvider    AND szShortCompanyName = 'Elvik'    AND szRef = 'LED-DL12'
SELECT nRefType, szRef, szRefLabel, szLocalRef, nIdProvider, nIdFunction, nIdFamily, lRefEanBase, lRefEan, nIdService, nIdProductFamily, nIdProductClass, nIdCateg, nIdSisterRef, STRING(dPriceA), STRING(dPriceB), nFlags FROM Ref   WHERE nIdRef = 1 
SELECT nRefType, szRef, szRefLabel, nIdProvider, nIdFunction, nIdFamily, lRefEanBase, lRefEan, nIdService, nIdProductFamily, nIdProductClass, nIdSisterRef, STRING(dPriceA), STRING(dPriceB), nFlags FROM Ref   WHERE nIdRef = 1 
SELECT szServName, szServLabel, tStudyQuenor, tMountingQuenor, tWiringQuenor, tInstallQuenor, STRING(dMountingCostQuenor), STRING(dWiringCostQuenor) FROM Service WHERE nIdService = 1
SELECT szProductFamilyName FROM Ref, ProductFamily  WHERE Ref.nIdProductFamily = ProductFamily.nIdProductFamily    AND Ref.nIdProductFamily = 1
SELECT szCategName, szCategLabel FROM Ref, Categ  WHERE Ref.nIdCateg = Categ.nIdCateg    AND Ref.nIdCateg = 1
SELECT MAX(nIdRef) FROM Ref WHERE nIdRef >= 1 AND nIdRef <= 32767
INSERT INTO Ref ( nIdRef, nRefType, szRef, szRefLabel,   nIdProvider, nIdFunction, nIdFamily,   lRefEanBase, lRefEan,   nIdService, nIdProductFamily, nIdProductClass,   nIdSisterRef,   dPriceA, dPriceB,   nFlags ) VALUES (	7, 65536, 'NY', 'Ny artikkel',           2, 1, 10,           0, 0,           1 , 1, 1,           -1,           '10.00', '9.00',           1 )
UPDATE Ref SET nRefType = 65536, szRef = 'LED-DL12', szRefLabel = 'LED downlight', nIdProvider = 2, nIdFunction = 1, nIdFamily = 10, lRefEanBase = 70290, lRefEan = 1201, nIdService = 1, nIdProductFamily = 1, nIdProductClass = 1, nIdCateg = 1, nIdSisterRef = -1, dPriceA = '349.00', dPriceB = '299.00', nFlags = 1  WHERE nIdRef = 1
SELECT nIdRef FROM MacroComp WHERE nIdRef = 1
DELETE FROM Ref WHERE nIdRef = 3
SELECT szSisterRefName FROM SisterRef WHERE nIdSisterRef = 11
-- user catalogue, reference groups and matching
-- @database catalogue
SELECT nIdBehav FROM Behav WHERE szBehavName = '-Vern'
SELECT nIdRefGrp, nIdSisterRef FROM FindRefGrp WHERE nIdRefGrp IN (SELECT f1.nIdRefGrp FROM FindRefGrp AS f1 WHERE f1.nIdSisterRef = 1 AND f1.nNbRefsInGrp = 1) ORDER BY nIdRefGrp
SELECT nIdRefGrp, nIdSisterRef FROM FindRefGrp WHERE nIdRefGrp IN (SELECT f1.nIdRefGrp FROM FindRefGrp AS f1 JOIN FindRefGrp AS f2 ON f1.nIdRefGrp = f2.nIdRefGrp JOIN FindRefGrp AS f3 ON f2.nIdRefGrp = f3.nIdRefGrp WHERE f1.nIdSisterRef = 1 AND f2.nIdSisterRef = 3 AND f3.nIdSisterRef = 6 AND f1.nNbRefsInGrp = 3) ORDER BY nIdRefGrp
-- @database admin
INSERT INTO Ref ( nIdRef, nRefType, szRef, szRefLabel, nIdProvider, nIdFunction, nIdFamily, lRefEanBase, lRefEan, nIdService, nIdProductFamily, nIdProductClass, nIdCateg, nIdSisterRef, dPriceA, dPriceB, nFlags ) VALUES ( 15, 16777216, 'NY', 'Ny artikkel', 2, 1, 10, 0, 0, 1, 1, 1, 1, -1, '10.00', '9.00', 1 )
UPDATE Ref SET nRefType = 4259840, szRef = 'LED-DL12', szRefLabel = 'LED downlight', nIdProvider = 2, nIdFunction = 1, nIdFamily = 10, lRefEanBase = 70290, lRefEan = 1201, nIdService = 1, nIdProductFamily = 1, nIdProductClass = 1, nIdCateg = 1, nIdSisterRef = -1, dPriceA = '349.00', dPriceB = '299.00', nFlags = 1  WHERE nIdRef = 1
SELECT nIdMainRef FROM MacroGrp WHERE nIdMainRef = 8
SELECT nIdRef, nQte FROM MacroComp WHERE nIdMacroComp = 4
SELECT nIdMacroGrp, nIdMacroComp, nIdMainRef, nQte FROM MacroGrp WHERE nIdMacro = 4
-- busbars and meter panels
-- @database catalogue
SELECT COUNT(*) FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique  AND HeightBar = 30 AND WidthBar = 10 AND BusBarMounting = 2 AND ((BrovaneUsed = 4) OR (BrovaneUsed = 5) OR (BrovaneUsed = 6) OR (BrovaneUsed = 7))    AND (SysType = 5 ) AND (PoleNumber = 4) AND (Mounting = 2) AND (nPosition = 1)
SELECT COUNT(*) FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique  AND BarType = 1 AND ((BrovaneUsed = 1) OR (BrovaneUsed = 3) OR (BrovaneUsed = 5) OR (BrovaneUsed = 7))    AND (SysType = 260 ) AND (LargeurEnv = '800') AND (BusBarType=3)  AND BusBar.HeightBar = 40 AND BusBar.WidthBar = 10
SELECT DISTINCT PoleNumber FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique  AND ((BrovaneUsed = 1) OR (BrovaneUsed = 3) OR (BrovaneUsed = 5) OR (BrovaneUsed = 7))    AND (SysType = 260 ) AND (BusBarType=3) 
SELECT DISTINCT LongueurBar FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique  AND ((BrovaneUsed = 4) OR (BrovaneUsed = 5) OR (BrovaneUsed = 6) OR (BrovaneUsed = 7))    AND (SysType = 5 ) AND (PoleNumber = 3) AND HeightBar = 20 AND WidthBar = 5 
SELECT ISNULL(IdRefMecanique, -1), ISNULL(IdRefSupportInt, -1) FROM BusBar, BusBarMec, BusBarLink, BusBarIcc  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique  AND BusBarMec.IdSupportInt = BusBarIcc.IdSupportInt  AND HeightBar = 40  AND WidthBar = 10  AND BarByPole = 2  AND ((BrovaneUsed = 1) OR (BrovaneUsed = 3) OR (BrovaneUsed = 5) OR (BrovaneUsed = 7))    AND (SysType = 260 ) AND (Mounting = 2) AND (nPosition = 0) AND ((ProfEnv = '400') OR (ProfEnv = '') OR (ProfEnv IS NULL))
SELECT BusBarMec.IdRefSupportInt , Icc1, Icc2, Icc3, Icc4, Icc5, Icc6, Icc7, Icc8, DistIcc1, DistIcc2, DistIcc3, DistIcc4, DistIcc5, DistIcc6, DistIcc7, DistIcc8 FROM BusBar, BusBarMec, BusBarLink, BusBarIcc  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarMec.IdMecanique = BusBarLink.IdMecanique  AND BusBarLink.IdBusBarIcc = BusBarIcc.IdBusBarIcc  AND BusBarMec.IdRefMecanique = 25 AND BusBar.HeightBar = 20 AND BusBar.WidthBar = 5 AND BarByPole = 1 AND (Mounting = 1)
SELECT IdRefMecanique, IdRefSupportInt, LongueurBar, Panel FROM BusBar NATURAL JOIN BusBarLink NATURAL JOIN BusBarMec WHERE BusBarMec.IdMecanique IN ( SELECT IdMecanique FROM BusBarMec WHERE LongueurBar = ( SELECT Max(LongueurBar) FROM BusBarMec NATURAL JOIN BusBarLink NATURAL JOIN BusBar WHERE LongueurBar <= 800 AND HeightBar = 40 AND WidthBar = 10  AND (BusBarType=3)  AND ((BrovaneUsed = 1) OR (BrovaneUsed = 3) OR (BrovaneUsed = 5) OR (BrovaneUsed = 7))    AND (SysType = 260 )) AND (BusBarType=3) ) AND ((BrovaneUsed = 1) OR (BrovaneUsed = 3) OR (BrovaneUsed = 5) OR (BrovaneUsed = 7))    AND (SysType = 260 ) AND HeightBar = 40 AND WidthBar = 10
SELECT DISTINCT BusBarMounting, nPosition FROM BusBar, BusBarMec, BusBarLink  WHERE (BusBarLink.IdBusBar = BusBar.IdBusBar)  AND (BusBarLink.IdMecanique = BusBarMec.IdMecanique) AND ((BrovaneUsed = 4) OR (BrovaneUsed = 5) OR (BrovaneUsed = 6) OR (BrovaneUsed = 7))    AND (SysType = 5 ) ORDER BY BusBarMounting,nPosition ASC
SELECT DISTINCT LargeurEnv FROM BusBar, BusBarMec, BusBarLink  WHERE (BusBarLink.IdBusBar = BusBar.IdBusBar)  AND (BusBarLink.IdMecanique = BusBarMec.IdMecanique) AND ((BrovaneUsed = 4) OR (BrovaneUsed = 5) OR (BrovaneUsed = 6) OR (BrovaneUsed = 7)) ORDER BY LargeurEnv ASC
SELECT szVNBName, szRegionName FROM VNB WHERE szRegionName LIKE 'Vest%' ORDER BY szVNBName
-- functional groups
-- @database catalogue
SELECT nIdCat, szCatLabel, fVersion, szPaperCat, lCatType, szProviderName FROM Catalog WHERE szCatName = 'Quenor'
SELECT nIdBehav FROM Behav WHERE szBehavName = 'AUX'
SELECT Behav.nIdBehav, szBehavName FROM Ref NATURAL JOIN BehTerm NATURAL JOIN BehGrp, Behav  WHERE BehTerm.nIdBehav = Behav.nIdBehav   AND nIdRef = 40 ORDER BY BehTerm.nOrder
-- @database admin
SELECT nIdCompany, szCompanyName FROM Company WHERE szShortCompanyName = 'Elvik'
SELECT szShortCompanyName, szCompanyName FROM Company  WHERE nIdCompany = 1
-- reference core
-- @database catalogue
SELECT nIdBehav, szBehavLabel FROM Behav  WHERE szBehavName = '-Device'
SELECT szBehavName, szBehavLabel FROM Behav  WHERE nIdBehav = 30
SELECT Behav.szBehavName, Behav.szBehavLabel, BehFamComp.nQte FROM Behav, BehFamComp  WHERE Behav.nIdBehav = BehFamComp.nIdBehav    AND Behav.nIdBehav = 8    AND BehFamComp.nIdBehFam = 14
SELECT nRuleType, nIdBehav1, nIdBehav2, nIdBehav3, nIdBehav4, nIdBehav5, nQte FROM BehFamRule  WHERE nIdBehRule = 40
SELECT nIdBehav FROM Behav  WHERE szBehavName = '-Recep'
SELECT szBehavName FROM Behav  WHERE nIdBehav = 37
SELECT nIdSisterRef FROM Ref WHERE szRef IN ('QR40-2-30','QH11') AND nIdSisterRef != -1
SELECT nIdSisterRef FROM Ref WHERE nIdRef IN (1,19) AND nIdSisterRef != -1
SELECT f1.nIdRefGrp  FROM FindRefGrp as f1  WHERE f1.nIdSisterRef = 1  AND f1.nNbRefsInGrp = 1 
SELECT f1.nIdRefGrp  FROM FindRefGrp as f1  JOIN  FindRefGrp as f2   ON  f1.nIdRefGrp = f2.nIdRefGrp  WHERE f1.nIdSisterRef = 3  AND f2.nIdSisterRef = 1  AND f1.nNbRefsInGrp = 2 
SELECT f1.nIdRefGrp  FROM FindRefGrp as f1  JOIN  FindRefGrp as f2   ON  f1.nIdRefGrp = f2.nIdRefGrp  JOIN  FindRefGrp as f3   ON  f2.nIdRefGrp = f3.nIdRefGrp  WHERE f1.nIdSisterRef = 1  AND f2.nIdSisterRef = 3  AND f3.nIdSisterRef = 6  AND f1.nNbRefsInGrp = 3 
SELECT nMountType, szPanelName FROM RefGrp WHERE nIdRefGrp = 7
SELECT szPanelName FROM RefGrpPanels WHERE nIdRefGrp = 7 ORDER BY nOrder
SELECT nRefType, szRef, szRefLabel, szLocalRef, szRefShortLabel, nIdCat, nUnit, nIdCard, lRefEanBase, lRefEan, nIdBehFamPro, nIdBehFamAccess, nIdBehGrp, STRING(nSalesPrice), STRING(nSalesPrice2), nIdService, nIdCateg, szClass, nIdTechTree, nIdSymbol, nIdRefSubst, nCatalogPage, nNbHalfModules, nNbTermSteps, szImageFileName, szPictureFileName, szDrawingFileName FROM Ref   WHERE nIdRef = 1 
SELECT nIdRef FROM Ref, Catalog  WHERE Catalog.nIdCat = Ref.nIdCat    AND szRef = 'Q60C16-1'   AND szCatName = 'Quenor'
SELECT nIdRef FROM Ref, Catalog  WHERE Catalog.nIdCat = Ref.nIdCat    AND szRef = 'Q60C16-1'   AND szProviderName = 'Quenor'
SELECT szCatName, szCatLabel, fVersion, szPaperCat, lCatType, szProviderName FROM Catalog   WHERE nIdCat = 1
SELECT szServName, szServLabel, STRING(tStudy), STRING(tMounting), STRING(tWiring), STRING(tInstall), STRING(nMountingCost), STRING(nWiringCost) FROM Service WHERE nIdService = 1
SELECT szSymMultiName, szSymUniName FROM Ref, Symbol  WHERE Ref.nIdSymbol = Symbol.nIdSymbol   AND Ref.nIdRef = 1
SELECT szCategName, szCategLabel FROM Categ  WHERE nIdCateg = 1
SELECT szTechFileName FROM TechDocTree  WHERE nIdTechTree = 2
SELECT Behav.nIdBehav,  Behav.szBehavName,  Behav.szBehavLabel, BehTerm.szTerminal FROM Ref, BehTerm,  Behav  WHERE Ref.nIdBehGrp = BehTerm.nIdBehGrp    AND BehTerm.nIdBehav = Behav.nIdBehav    AND nIdRef = 1    ORDER BY BehTerm.nOrder
-- @database admin
SELECT nRefType, szRef, szRefLabel, nIdProvider, nIdFunction, nIdFamily, lRefEanBase, lRefEan, nIdService, nIdProductFamily, nIdProductClass, nIdSisterRef, STRING(dPriceA), STRING(dPriceB), nFlags FROM Ref   WHERE nIdRef = 13 
SELECT szShortCompanyName FROM Company  WHERE nIdCompany = 2
SELECT nIdRef FROM Ref, Company  WHERE Company.nIdCompany = Ref.nIdProvider    AND szShortCompanyName = 'Elvik'    AND szRef = 'KK-40x60'
INSERT INTO Ref ( nIdRef, nRefType, szRef, szRefLabel,   nIdProvider, nIdFunction, nIdFamily,   lRefEanBase, lRefEan,   nIdService, nIdProductFamily, nIdProductClass,   nIdSisterRef,   dPriceA, dPriceB,   nFlags ) VALUES (	15, 4259840, 'NY', 'Ny artikkel',           2, 1, 10,           0, 0,           1 , 1, 1,           -1,           '10.00', '9.00',           1 )
UPDATE Ref SET nRefType = 65536, szRef = 'NY', szRefLabel = 'Ny artikkel', nIdProvider = 2, nIdFunction = 1, nIdFamily = 10, lRefEanBase = 0, lRefEan = 0, nIdService = 1, nIdProductFamily = 1, nIdProductClass = 1, nIdSisterRef = -1, dPriceA = '10.00', dPriceB = '9.00', nFlags = 17  WHERE nIdRef = 13
SELECT nIdRef FROM MacroComp WHERE nIdRef = 10
DELETE FROM Ref WHERE nIdRef = 14
SELECT nIdMacroComp, nIdMainRef, nQte FROM MacroGrp  WHERE nIdMacroGrp = 5
SELECT nIdRef, nQte 	FROM MacroComp	 WHERE nIdMacroComp = 4
SELECT MAX(nIdRef) FROM Ref WHERE nIdRef >= 1 AND nIdRef <= 32767
-- functional groups and characteristics of the reference core
-- @database catalogue
SELECT Model.nIdModel, szModelName, szModelLabel, szUnitLabel, nType, lModelType, nModelSpecialType, szFormat, szModelTable FROM Ref, CardOrder, Model WHERE Ref.nIdCard = CardOrder.nIdCard   AND CardOrder.nIdModel = Model.nIdModel   AND nIdRef = 50 ORDER BY nOrder
SELECT Model.nIdModel, szModelName, szModelLabel, szUnitLabel, nType, lModelType, nModelSpecialType, szFormat, szModelTable FROM Ref, CardOrder, Model WHERE Ref.nIdCard = CardOrder.nIdCard   AND CardOrder.nIdModel = Model.nIdModel   AND nIdRef = 50 AND szModelName IN ('In','K''x') ORDER BY nOrder
SELECT Model.nIdModel, szModelLabel, szUnitLabel,	lModelType, nModelSpecialType, szFormat, szModelTable		FROM Ref, CardOrder, Model			WHERE Ref.nIdCard = CardOrder.nIdCard				AND CardOrder.nIdModel = Model.nIdModel				AND szModelName = 'In'				AND nIdRef = 50
SELECT  lValue  FROM DatLong_1  WHERE nIdRef = 6    AND nIdModel = 5
SELECT  fValue  FROM DatFloat_1  WHERE nIdRef = 1    AND nIdModel = 3
SELECT  szValue  FROM DatString_1  WHERE nIdRef = 1    AND nIdModel = 4
SELECT  nValue  FROM DatShort_1  WHERE nIdRef = 50    AND nIdModel = 1
SELECT  lValue1, lValue2, lValue3, szOther  FROM DatLong_1  WHERE nIdRef = 50    AND nIdModel = 20
SELECT  fValue1, fValue2, fValue3, szOther  FROM DatFloat_1  WHERE nIdRef = 10    AND nIdModel = 8
SELECT  szValue1, szValue2, szValue3, szOther  FROM DatString_1  WHERE nIdRef = 10    AND nIdModel = 15
SELECT  nValue1, nValue2, nValue3, szOther  FROM DatShort_1  WHERE nIdRef = 50    AND nIdModel = 21
SELECT nValue FROM DatShort_1  WHERE nIdRef = 50    AND nIdModel = 23
SELECT lValue FROM DatLong_1  WHERE nIdRef = 6    AND nIdModel = 5
SELECT fValue FROM DatFloat_1  WHERE nIdRef = 1    AND nIdModel = 3
SELECT dValue FROM DatDouble_1  WHERE nIdRef = 1    AND nIdModel = 14
SELECT szValue FROM DatString_1  WHERE nIdRef = 1    AND nIdModel = 4
SELECT nValue1, nValue2 FROM DatShort_1  WHERE nIdRef = 17    AND nIdModel = 9
SELECT szOther FROM DatShort_1  WHERE nIdRef = 51    AND nIdModel = 22
SELECT nIdModel, szModelName, szModelLabel, lModelType, nModelSpecialType, szModelTable FROM Model
SELECT nIdRef, nQte FROM RefComp WHERE nIdRefParent = 52 ORDER BY nOrder
SELECT BehFamAccess.nIdRef FROM Ref, BehFamAccess  WHERE Ref.nIdBehFamPro = BehFamAccess.nIdBehFam  AND Ref.nIdRef = 50
SELECT Ref.nIdRef FROM Ref, BehFamAccess  WHERE Ref.nIdBehFamPro = BehFamAccess.nIdBehFam  AND BehFamAccess.nIdRef = 53
SELECT nIdRefParent FROM RefComp WHERE nIdRef = 50 AND nQte = 1
SELECT count(*) FROM RefComp WHERE nIdRefParent = 52
SELECT nIdBehMain FROM BehFam  WHERE nIdBehFam = 20
SELECT nIdBehav FROM BehFamComp, BehFam WHERE BehFamComp.nIdBehFam = BehFam.nIdBehFam   AND BehFamComp.nIdBehav <> BehFam.nIdBehMain   AND BehFamComp.nIdBehFam = 20
SELECT nIdBehRule FROM BehFamRule WHERE nIdBehFam = 20
SELECT nIdCat, szCatLabel, fVersion, szPaperCat, lCatType, szProviderName FROM Catalog WHERE szCatName = 'Quenor'
SELECT nIdCat FROM Catalog  WHERE szCatName = 'Quenor'
SELECT nIdBehav FROM Behav  WHERE szBehavName = 'AUX'
SELECT RefComp.nIdRef, RefComp.nQte 	FROM Ref, RefComp 	 WHERE Ref.nIdRef = RefComp.nIdRefParent 	  AND Ref.nIdRef = 52
SELECT nIdModel, lModelType, nModelSpecialType, szModelTable FROM Model  WHERE szModelName = 'KTempOmr'
SELECT nIdRef, lValue1, lValue2, lValue3, szOther  FROM DatLong_1  WHERE nIdModel = 20
SELECT nIdRef, nValue  FROM DatShort_1  WHERE nIdModel = 1
SELECT nIdRef, fValue  FROM DatFloat_1  WHERE nIdModel = 3
SELECT nIdRef, szValue  FROM DatString_1  WHERE nIdModel = 4
SELECT nIdSisterRef FROM Ref WHERE szRef IN ('KSKAP-1') AND nIdSisterRef != -1
SELECT nMountType, szPanelName FROM RefGrp WHERE nIdRefGrp = 22
SELECT szPanelName FROM RefGrpPanels WHERE nIdRefGrp = 22 ORDER BY nOrder
-- @database admin
SELECT nIdCompany, szCompanyName FROM Company WHERE szShortCompanyName = 'Elvik'
SELECT szShortCompanyName, szCompanyName FROM Company  WHERE nIdCompany = 2
-- The searches with their text taken literally (select, catalogue pages).
-- @database catalogue
SELECT DISTINCT Ref.nIdRef, Ref.szRef FROM Ref NATURAL JOIN BehFamAccess  WHERE szRef LIKE 'QH%' ESCAPE '\'    AND BehFamAccess.nIdBehFam IN (1,2)  AND nIdCat = 1
SELECT DISTINCT Ref.nIdRef, Ref.szRef FROM Ref NATURAL JOIN BehFamAccess  WHERE szRefLabel LIKE '%kontakt%' ESCAPE '\'  AND BehFamAccess.nIdBehFam = 1  AND nIdCat = 1
SELECT nIdRef, szRef FROM Ref WHERE szRef LIKE 'Q60%' ESCAPE '\'    AND Ref.nIdBehFamPro IS NOT NULL    AND Ref.nIdBehFamPro <> '-1'  AND nIdCat = 1  AND nRefType > 0 AND Ref.nIdSymbol <> -1  AND  ref.szref not in (select distinct szref from ref natural join behterm natural join behav  where szBehavName = '-BusBar' ) 
SELECT DISTINCT Ref.nIdRef, Ref.szRef FROM  ((Ref INNER JOIN BehGrp ON Ref.nIdBehGrp = BehGrp.nIdBehGrp) INNER JOIN BehTerm ON BehGrp.nIdBehGrp = BehTerm.nIdBehGrp) INNER JOIN Behav ON BehTerm.nIdBehav = Behav.nIdBehav WHERE szRefLabel LIKE '%C16%' ESCAPE '\'    AND Ref.nIdBehFamPro IN (1,2)  AND nIdCat = 1  AND nRefType > 0 AND ((Behav.nType>=2 And Behav.nType<=50)    Or Behav.nType=106 Or Behav.nType=103)  AND Ref.nIdSisterRef <> -1 
SELECT nIdRef, szRef FROM Ref WHERE szRefLabel LIKE '%50\%%' ESCAPE '\'  AND nIdCat = 1
-- @database admin
SELECT nIdRef FROM Ref  WHERE szRefLabel LIKE '%hvit%' ESCAPE '\'  AND nIdProvider = 2 AND MOD( nFlags, 2 ) = 1
-- the busbar-set dialog's walk on type 1 at 600 x 300, fixing 0 (helper "select4")
-- @database catalogue
SELECT COUNT(*) FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique   AND nPosition = 0 AND ((BrovaneUsed = 4) OR (BrovaneUsed = 5) OR (BrovaneUsed = 6) OR (BrovaneUsed = 7))    AND (SysType = 1 ) AND ((LargeurEnv = '600') OR (LargeurEnv = '') OR (LargeurEnv IS NULL)) AND ((ProfEnv = '300') OR (ProfEnv = '') OR (ProfEnv IS NULL))
SELECT DISTINCT Mounting FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique AND ((BrovaneUsed = 4) OR (BrovaneUsed = 5) OR (BrovaneUsed = 6) OR (BrovaneUsed = 7))    AND (SysType = 1 ) AND (BusBarMounting = 0) AND (nPosition = 0) AND ((LargeurEnv = '600') OR (LargeurEnv = '') OR (LargeurEnv IS NULL)) AND ((ProfEnv = '300') OR (ProfEnv = '') OR (ProfEnv IS NULL))
SELECT Intensity, Panel, IdRefMecanique, SysType FROM BusBar, BusBarMec, BusBarLink  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarLink.IdMecanique = BusBarMec.IdMecanique  AND HeightBar = 50 AND WidthBar = 10 AND ((BrovaneUsed = 4) OR (BrovaneUsed = 5) OR (BrovaneUsed = 6) OR (BrovaneUsed = 7))    AND (SysType = 1 ) AND (PoleNumber = 3) AND (BusBarMounting = 0) AND (BarMounting = 0) AND (BarByPole = 1) AND (Entraxe = 60) AND (BarType = 1) AND (Mounting = 0) AND (nPosition = 0) AND ((LargeurEnv = '600') OR (LargeurEnv = '') OR (LargeurEnv IS NULL)) AND ((ProfEnv = '300') OR (ProfEnv = '') OR (ProfEnv IS NULL)) AND  LongueurBar = 4000
SELECT BusBarMec.IdRefSupportInt , Icc1, Icc2, Icc3, Icc4, Icc5, Icc6, Icc7, Icc8, DistIcc1, DistIcc2, DistIcc3, DistIcc4, DistIcc5, DistIcc6, DistIcc7, DistIcc8 FROM BusBar, BusBarMec, BusBarLink, BusBarIcc  WHERE BusBarLink.IdBusBar = BusBar.IdBusBar  AND BusBarMec.IdMecanique = BusBarLink.IdMecanique  AND BusBarLink.IdBusBarIcc = BusBarIcc.IdBusBarIcc  AND BusBarMec.IdRefMecanique = 140 AND BusBar.HeightBar = 50 AND BusBar.WidthBar = 10 AND BarByPole = 1 AND (Mounting = 0) AND (nPosition = 0) AND ((LargeurEnv = '600') OR (LargeurEnv = '') OR (LargeurEnv IS NULL)) AND ((ProfEnv = '300') OR (ProfEnv = '') OR (ProfEnv IS NULL))
-- the configuration rows and sister rows of the cabinet configurators: Zelvor N
-- at 1 span of 10 steps, the behaviour names, the sister rows of ZN-1F400-I0
-- (helper "cfgrec6")
-- @database catalogue
 SELECT RefInConf.nIdConf, EnclosureConfig.nIPBase, EnclosureConfig.nIP1, EnclosureConfig.nIPMax, EnclosureConfig.ProfondeurC, nIdRef1pp, nIdRef1pt, nIdRef1sp, nIdRef2pp, nIdRef2pt, nIdRef2sp, EnclosureConfig.nBehav1ForIPMax, EnclosureConfig.nBehav2ForIPMax, EnclosureConfig.nBehav3ForIPMax FROM (RefInConf INNER JOIN EnclosureConfig ON RefInConf.nIdConf = EnclosureConfig.nIdConf) INNER JOIN FamEnclosure ON EnclosureConfig.nIdEnclosureFamily = FamEnclosure.nIdEnclosureFamily WHERE RefInConf.nIdConf IN ( SELECT RefInConf.nIdConf FROM (RefInConf INNER JOIN EnclosureConfig ON RefInConf.nIdConf = EnclosureConfig.nIdConf) INNER JOIN FamEnclosure ON EnclosureConfig.nIdEnclosureFamily = FamEnclosure.nIdEnclosureFamily GROUP BY RefInConf.nIdConf, EnclosureConfig.szConfLabel, FamEnclosure.nIPMax, FamEnclosure.nTypSys HAVING Count(RefInConf.nPosInConf)=1 AND FamEnclosure.nIPMax=3010 AND FamEnclosure.nTypSys=4 ) AND RefInConf.nNbRows=1 AND RefInConf.nNbStepsByRow=10 AND EnclosureConfig.nTypeMontageVignette=-1
SELECT szBehavName  FROM Behav  WHERE nIdBehav = 15
 SELECT nOrder, nIdRef, nIdGroup  FROM SisterRefInConf WHERE nIdRefC=1250 ORDER BY nOrder
-- the cable plates per end of a Zelvor enclosure's plate accessory (helper "parts")
-- @database catalogue
 SELECT nQte  FROM Behav  INNER JOIN ((Ref INNER JOIN BehFam ON Ref.nIdBehFamPro = BehFam.nIdBehFam)  INNER JOIN BehFamComp ON BehFam.nIdBehFam = BehFamComp.nIdBehFam)  ON Behav.nIdBehav = BehFamComp.nIdBehav  WHERE ((Behav.szBehavName ='PlaCablH') AND (Ref.nIdRef=1349))
-- the protection codes of the Tessik IP4 configuration of 8 steps by row at
-- the width of 600 (helper "ip4")
-- @database catalogue
 SELECT EnclosureConfig.nIPBase, EnclosureConfig.nIPMax  FROM (RefInConf INNER JOIN EnclosureConfig ON RefInConf.nIdConf = EnclosureConfig.nIdConf) INNER JOIN FamEnclosure ON EnclosureConfig.nIdEnclosureFamily = FamEnclosure.nIdEnclosureFamily WHERE RefInConf.nIdConf IN ( SELECT RefInConf.nIdConf FROM (RefInConf INNER JOIN EnclosureConfig ON RefInConf.nIdConf = EnclosureConfig.nIdConf) INNER JOIN FamEnclosure ON EnclosureConfig.nIdEnclosureFamily = FamEnclosure.nIdEnclosureFamily GROUP BY RefInConf.nIdConf, EnclosureConfig.szConfLabel, FamEnclosure.nIPMax, FamEnclosure.nTypSys HAVING Count(RefInConf.nPosInConf)=1 AND FamEnclosure.nIPMax=4308 AND FamEnclosure.nTypSys=260 ) AND RefInConf.nNbRows=600 AND RefInConf.nNbStepsByRow=8 AND EnclosureConfig.nTypeMontageVignette=-1
