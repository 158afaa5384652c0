€[Quorvanel Tape]
[TapeData]
1 E +1
1 S  
1 C LID=AS+1111111111111111
[MemTapeParameters]
[MemTapeData]
1 E +1
1 S  
1 C LID=AD+1111111111111111
[Aux BTapeParameters]
TapeLineCount=1
[Aux BTapeData]
1 E 4
1 S  
[Table AParameters]
TableRowCount=2
TableColCount=2
[Table AData]
0 1 P CT=AN
1 1 T 3,5
[Other]
x=y
