<CsoundSynthesizer>
<CsInstruments>
sr = 22050
ksmps = 1
nchnls = 1
0dbfs = 1
seed 11
; China breaking: a duller knock in a cup's or a plate's modes, a crack, a few pieces.

instr 1 ; the knock and the crack
  aexc mpulse 1, 0
  a1 mode aexc, 1240, 300
  a2 mode aexc, 2070, 260
  a3 mode aexc, 3130, 200
  anoise rand 1
  anoise butterbp anoise, 2200, 1800
  kenv expseg 1, 0.05, 0.05, p3 - 0.05, 0.0001
  out (a1 + a2*0.7 + a3*0.5) * 0.05 + anoise * kenv * 0.5
endin

instr 2 ; the pieces
  a1 sleighbells 0.45, 0.01, 12, 0.01, 0, 2600, 3300, 4100
  kfall expseg 1, 0.2, 0.4, p3 - 0.2, 0.001
  out a1 * kfall * 2
endin
</CsInstruments>
<CsScore>
i 1 0 0.7
i 2 0.03 0.67
</CsScore>
</CsoundSynthesizer>
