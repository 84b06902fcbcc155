<CsoundSynthesizer>
<CsInstruments>
sr = 22050
ksmps = 1
nchnls = 1
0dbfs = 1
seed 5
; Wood breaking: a knock in a plank's low modes and the crunch of its fibres giving way.

instr 1 ; the knock
  aexc mpulse 1, 0
  a1 mode aexc, 180, 25
  a2 mode aexc, 410, 30
  a3 mode aexc, 730, 35
  out (a1 + a2*0.7 + a3*0.5) * 0.25
endin

instr 2 ; the crunch
  a1 crunch 0.8, 0.01, 40, 0.01
  a1 butterlp a1, 2500
  kfall expseg 1, 0.25, 0.3, p3 - 0.25, 0.001
  out a1 * kfall * 1.5
endin
</CsInstruments>
<CsScore>
i 1 0 0.5
i 2 0.01 0.49
</CsScore>
</CsoundSynthesizer>
