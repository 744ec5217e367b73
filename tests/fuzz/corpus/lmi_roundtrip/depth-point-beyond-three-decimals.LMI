@BEGIN_LUMO_DATA@
;
[Header]
Version, 405
WidthDecimals, 2
WidthStep, 50
CalcMethodOfWidth, 1
EnableAzimuth, 0
End
;
[Boring]
Title, Hand-made
Diameter,   86.000
End
;
[Geometry]
Locality, Site
End
;
[LumAnalysis]
Record,   10.000,   12.000
End
;
[ImageList]
LumNum, 1
Lum, %LMIDIR%\A.LUM, 0000, LUÿÿM, -LMS, 10, 12
End
;
[DepthAdjust]
Interpolation, 0
Measurement, 0
Num, 1
Start,   10.000,   10.000
End,   12.000,   12.000
Data,   10.5001  , 0.510
End
;
[DirAdjust]
Num, 1
10.000, 10.000, 30.00, -80.00, 2
End
;
[Discontinuity]
Num, 2
1,   10.20000,   10.21000, 150.00, 34.00,   60.00,    0.03000,  150.00,    0.50, 0, 0, 0, 1, 255, 2, 30, 40, 120, 35, 200, 60, 45, 80, 1.250
2,   10.60000,   10.61000, 250.00, -30.00,   60.00,    0.03000,  150.00,    0.50, 0, 0, 0, 1, 255, 1, 45, -50, 300, 20, 10, 10, 0, 0, 0.500
End
;
[Width]
Num, 1
1,   10.49000,   10.50460,   10.49200,   10.50648,  100.00,  101.00,    2.13, 0, 0, 1, 65280
End
;
[Comment]
Num, 1
1, P,   10.65000,   10.65500,   10.65000,   10.65500,   90.00,   90.00, 0, 1, 255, Core loss
End
;
@END_LUMO_DATA@
 
@BEGIN_TEMPLATE@
[HEADER]
Title, Every item
Version, 405
End
[COLUMN]
Name, Class
Tag, CLASS
Type, 3
Num, 2
Item, Open,Op,1,0,1,2
Item, Closed,Cl,2,1,1,4
End
[COLUMN]
Name, Strike and dip
Tag1 U_SD
Type, 5
End
[COLUMag, U_A2
Type, 9
End
[COLUMN]
Name, Note
Tag, U_STR
Type, 10
End
[COLUMN]
Name, Length
Tag, U_LEN
Type, 1
End
@END_TEMPLATE@
