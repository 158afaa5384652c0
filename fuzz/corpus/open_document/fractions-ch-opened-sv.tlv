[Tallivorne File Version 4]
[GlobalParameters]
DecimalSeparator=.
ThousandSeparator=’
ListSeparator=,
ThousandthSeparator= 
FractionLeader= 
Rounding=up
[TapeParameters]
LineNumCol=No
EntriesCol=Yes
SymbolsCol=Yes
LinksCol=No
RunTotalCol=No
TableColsCol=Yes
AnnotationsCol=No
ThousandSep=Yes
ThousandthSep=Yes
LastSeriesDecimals=2
LastSeriesTotalType=DE
LastSeriesTrigUnits=D
DataEntryOption=ManualStart
ShowGrandTotalItemCount=No
ShowGroupTotalItemCount=No
ShowSeriesTotalItemCount=No
TapeLabel=
TapeLineCount=7
TapeColNumWidth=E 112
TapeColNumWidth=S 22
TapeColNumWidth=T 63
[ReportParameters]
Title=
PageHeading=
ShowPageNumbers=Yes
ShowColHeadings=Yes
ShowColLines=Yes
ShowRowLines=No
ShowFilenameFooter=Yes
ShowTapeBorderLines=Yes
FontName=Arial
FontSize=10
MarginUnits=inches
LeftMargin=1.00
TopMargin=1.00
RightMargin=1.00
BottomMargin=1.00
PageOrientation=Portrait
ColGroupAutocalc=Yes
TapePrintFontTLAdj=
PrintEmbedDashedLine=No
PrintEmbedFontColor=No
PrintEmbedHiliteColor=Yes
PrintGrandTotalFontColor=No
PrintGrandTotalHiliteColor=No
PrintGroupTotalFontColor=No
PrintGroupTotalHiliteColor=No
PrintLineGroupFontColor=No
PrintLineGroupHiliteColor=Yes
PrintTotalNumFontColor=No
PrintTotalNumHiliteColor=No
PrintNegNumFontColor=No
PrintNegNumHiliteColor=No
EmbedPrintFontColor=0
EmbedPrintHiliteColor=12632256
GrandTotalPrintFontColor=0
GrandTotalPrintHiliteColor=12632256
GroupTotalPrintFontColor=0
GroupTotalPrintHiliteColor=12632256
LineGroupPrintFontColor=0
LineGroupPrintHiliteColor=12632256
NegNumPrintFontColor=0
NegNumPrintHiliteColor=16777215
TotalNumPrintFontColor=0
TotalNumPrintHiliteColor=16777215
[AllTablesReportParameters]
ShowPageNumbers=Yes
ShowColHeadings=Yes
ShowColLines=Yes
ShowRowLines=No
ShowBlankLines=No
ShowFilenameFooter=Yes
ShowTapeBorderLines=Yes
FontName=Arial
FontSize=10
MarginUnits=inches
LeftMargin=1.00
TopMargin=1.00
RightMargin=1.00
BottomMargin=1.00
PageOrientation=Portrait
ColGroupAutocalc=Yes
[NoteText]
[PrintColumns]
[TapeData]
1 E + 1/8
1 S  
1 C TCID=1000000000000001,TCN=1
2 E - 3/4
2 S  
3 E +2 3/4
3 S  
4 E +5.00
4 S  
5 E ==========
5 S =
6 E 7.13
6 S T
7 E 
7 S  
[Table AParameters]
TableRowCount=6
TableColCount=2
ThousandSeparator=Yes
ThousandthSeparator=Yes
[Table AReportParameters]
Title=
PageHeading=
[Table ANoteText]
[Table AData]
0 1 P TCID=1000000000000001,TT=D,"AT=2.125 000"
0 1 T Eighths
1 1 T  1/8
2 1 T - 3/4
3 1 T 2 3/4
4 0 P RT=TIL
4 1 T ==========
5 0 P RT=TNL
5 1 T 2.125 000
