€[Tallivorne File Version 4]
[GlobalParameters]
DecimalSeparator=,
ThousandSeparator=.
ListSeparator=;
FractionLeader=_
[TapeData]
1 E +1.234,5
1 S  
2 E +
2 S (
2 C STYP=e
3 E +2
3 S  
3 C STYP=e
4 E 
4 S )
4 C STYP=e
5 E +2
5 S  
6 E 0
6 S Z
7 E 
7 S [
7 C STYP=gro
8 E 3
8 S g
8 C STYP=gro
9 E 
9 S ]
9 C STYP=gro
10 E hyp 2,5 3,5
10 S  
