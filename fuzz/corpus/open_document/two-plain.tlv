€[Tallivorne File Version 4]
[GlobalParameters]
DecimalSeparator=.
ThousandSeparator=,
ListSeparator=,
ThousandthSeparator= 
FractionLeader= 
Rounding=up
[TapeParameters]
LineNumCol=Yes
AnnotationsCol=Yes
LastSeriesDecimals=2
TapeLineCount=5
TapeColNumWidth=E 80
[ReportParameters]
Title=T
LeftMargin=1.00
[NoteText]
NoteLine=n
[PrintColumns]
PrintColNumTapeColNum=0 E
[TapeData]
1 E +12.00
1 S  
1 A note<CR*LF>two
2 E +7.00
2 S  
3 E ==========
3 S =
4 E 19.00
4 S T
4 C SDP=2,TT=DE,TU=D
5 E 
5 S  
