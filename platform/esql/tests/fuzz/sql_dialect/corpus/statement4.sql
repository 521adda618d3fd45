SELECT x FROM Tree, Ref, ((Ref INNER JOIN B ON Ref.a = B.a)) -- note
 ORDER BY x