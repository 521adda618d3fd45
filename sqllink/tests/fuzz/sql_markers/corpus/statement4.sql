SELECT #ST FROM T -- #LI
 WHERE x = #ST	/* #FL */