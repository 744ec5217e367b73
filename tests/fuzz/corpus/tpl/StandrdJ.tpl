@BEGIN_TEMPLATE@
[HEADER]
Title, •W€ Š„‚ê–Ú’²¸
Version, 405
Column, 7
MeasureDepth, 0
DepthAdjust, 0
End
[COLUMN]
Name, [“x
Tag, REC_DEPTH
Type, 1
End
[COLUMN]
Name, •â³[“x
Tag, ADJ_DEPTH
Type, 1
End
[COLUMN]
Name, ‘–Œü/ŒXÎ
Tag, REC_STR_DIP
Type, 5
End
[COLUMN]
Name, •
Tag, REC_WIDTH
Type, 2
End
[COLUMN]
Name, í•Ê
Tag, ATR_SORT
Type, 3
Num, 4
Item, ŠJŒû‹T—ô,ŠJŒû,1,0,1,2
Item, –§’…‹T—ô,–§’…,1,1,1,1
Item, ƒwƒAƒNƒ‰ƒbƒN,ƒwƒA,2,2,1,4
Item, ”jÓ‘Ñ,”jÓ,3,3,1,3
End
[COLUMN]
Name, [“U•¨
Tag, ATR_FILL
Type, 4
Num, 3
Item, ”S“y,”S“y,1,0,1,6
Item, •û‰ğÎ,•û‰ğÎ,2,0,1,5
Item, ‚È‚µ,‚È‚µ,0,0,1,0
End
[COLUMN]
Name, ƒRƒƒ“ƒg
Tag, WRT_COMMENT
Type, 10
End
@END_TEMPLATE@
