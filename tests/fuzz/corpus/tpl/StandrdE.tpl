@BEGIN_TEMPLATE@
[HEADER]
Title, Standard discontinuity survey
Version, 405
Column, 7
MeasureDepth, 0
DepthAdjust, 0
End
[COLUMN]
Name, Depth
Tag, REC_DEPTH
Type, 1
End
[COLUMN]
Name, Adjusted depth
Tag, ADJ_DEPTH
Type, 1
End
[COLUMN]
Name, Strike/Dip
Tag, REC_STR_DIP
Type, 5
End
[COLUMN]
Name, Width
Tag, REC_WIDTH
Type, 2
End
[COLUMN]
Name, Sort
Tag, ATR_SORT
Type, 3
Num, 4
Item, Open crack,Open,1,0,1,2
Item, Closed crack,Closed,1,1,1,1
Item, Hair crack,Hair,2,2,1,4
Item, Fracture zone,Frac,3,3,1,3
End
[COLUMN]
Name, Filling
Tag, ATR_FILL
Type, 4
Num, 3
Item, Clay,Clay,1,0,1,6
Item, Calcite,Calcite,2,0,1,5
Item, None,None,0,0,1,0
End
[COLUMN]
Name, Comment
Tag, WRT_COMMENT
Type, 10
End
@END_TEMPLATE@
