﻿[Tallivorne File Version 4]
[GlobalParameters]
DecimalSeparator=,
ThousandSeparator= 
ListSeparator=;
ThousandthSeparator= 
FractionLeader= 
[TapeParameters]
TableColsCol=Yes
TapeLineCount=4
[TapeData]
1 E +1 234,50
1 S  
1 C TCID=1000000000000001,TCN=1
2 E ==========
2 S =
3 E 1 234,50
3 S T
4 E 
4 S  
[Table AParameters]
TableRowCount=4
TableColCount=2
[Table AData]
0 1 P TCID=1000000000000001,TT=D,"AT=1 234,50"
1 1 T 1 234,50
2 0 P RT=TIL
2 1 T ==========
3 0 P RT=TNL
3 1 T 1 234,50
