[Tallivorne File Version 4]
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
TableColsCol=No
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
TapeLineCount=17
TapeColNumWidth=E 214
TapeColNumWidth=S 22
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
1 E + Hypotenuse 1’500.3  2’000.4
1 S  
2 E ==========
2 S =
3 E 2’500.50
3 S S
4 E + logb2  1’024
4 S  
5 E ==========
5 S =
6 E 2’510.50
6 S S
7 E +100.00
7 S  
8 E ==========
8 S =
9 E 2’610.50
9 S S
10 E + Square -1’234.5
10 S  
11 E ==========
11 S =
12 E 1’526’600.75
12 S S
13 E + 1/8
13 S  
14 E - 3/4
14 S  
15 E ==========
15 S =
16 E 1’526’600.13
16 S T
17 E 
17 S  
