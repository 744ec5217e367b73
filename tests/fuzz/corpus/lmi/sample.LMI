@BEGIN_LUMO_DATA@
;
[Header]
Filename, /tmp/tmp.coMBrnqVGA/s/SAMPLE.LMI
Version, 405
Date, 2026/12/31
Time, 16:32:34
WidthDecimals, 0
WidthStep, 0
CalcMethodOfWidth, 1
EnableAzimuth, 0
End
;
[Boring]
Title, Sample borehole survey
Subtitle, 
Boring, BH-1
Index, 
Operator, make-sample
Client, 
Agent, 
Coreman, 
Boreman, 
Datefrom, 2026/12/31
Dateto, 2026/12/31
Length,   11.000
Diameter,   86.000
St_dir,    0.000
St_inc,  -90.000
Slope,    0.000
Machine, 
End
;
[Geometry]
Locality, Sample site
Latitude, N.00.00.00
Longitude, E.000.00.00
Height,  100.000
Loctype, 0
Loc_x,    0.000
Loc_y,    0.000
Loc_z,    0.000
Loc_img, 
End
;
[LumAnalysis]
Vnindex, 
Lumoman, 
Record,    0.000,    0.000
End
;
[ImageList]
LumNum, 1
KivNum, 1
ImgNum, 0
MovNum, 0
Lum, %LMIDIR%\SAMPLE.LUM, 0000, LUM, -LMS, 10, 10.999
Kiv, %LMIDIR%\SAMPLE.HDR, 0000, 10.3, 120, 30
End
;
[DepthAdjust]
Interpolation, 0
Measurement, 0
Num, 2
Start,   10.000,   10.000
End,   10.999,   10.999
Data,   10.400,   10.420
Data,   10.900,   10.890
End
;
[DirAdjust]
Num, 1
10.000, 10.000, 0.00, -90.00, 2
End
;
[Discontinuity]
Num, 3
1,   10.20000,   10.21000, 150.00, 34.00,   60.00,    0.03000,  150.00,    0.50, 0, 1, 0, 1, 255, 1, 2,    0.500
2,   10.50000,   10.51400, 290.00, 49.00,  200.00,    0.05000,  290.00,    2.13, 1, 0, 0, 1, 255, 2, 1,    2.000
3,   10.80000,   10.79600, 29.00, 24.00,  300.00,    0.02000,   30.00,    1.00, 0, 0, 0, 1, 255, 3, 3,    1.000
End
;
[Width]
Num, 2
1,   10.49000,   10.50460,   10.49200,   10.50648,  100.00,  101.00,    2.13, 0, 0, 1, 65280
2,   10.70000,   10.70200,   10.71000,   10.71140,  350.00,   10.00,   18.03, 0, 0, 1, 65280
End
;
[Comment]
Num, 2
1, LD,    0.00000,    0.00000,    0.00000,    0.00000,    0.00,    0.00, 0, 0, 0, Stained surface
2, P,   10.65000,   10.65500,   10.65000,   10.65500,   90.00,   90.00, 0, 1, 255, Core loss reported here
End
;
@END_LUMO_DATA@
 
@BEGIN_TEMPLATE@
[HEADER]
Title, Sample template
Version, 1
Column, 9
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
Name, Dip direction/dip
Tag, REC_DIR_DIP
Type, 6
End
[COLUMN]
Name, Width
Tag, REC_WIDTH
Type, 2
End
[COLUMN]
Name, Class
Tag, CLASS
Type, 3
Num, 3
Item, Open crack,Crack,1,0,1,2
Item, Hair crack,Hair,2,1,1,4
Item, Fracture zone,Frac,3,2,1,1
End
[COLUMN]
Name, Filling
Tag, FILLING
Type, 4
Num, 3
Item, Grouted,Grout,1,0,1,6
Item, Clay filled,Clay,2,0,1,3
Item, Fresh,Fresh,3,0,1,7
End
[COLUMN]
Name, Aperture
Tag, APERTURE
Type, 1
End
[COLUMN]
Name, Remark
Tag, REMARK
Type, 10
End
[COLUMN]
Name, Comment
Tag, WRT_COMMENT
Type, 10
End
@END_TEMPLATE@
