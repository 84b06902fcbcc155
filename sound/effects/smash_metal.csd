<CsoundSynthesizer>
<CsInstruments>
sr = 22050
ksmps = 1
nchnls = 1
0dbfs = 1
seed 3
; Metal struck: a clang in a sheet's inharmonic modes, ringing on, with a rattle.

instr 1 ; the clang
  aexc mpulse 1, 0
  a1 mode aexc, 523, 1800
  a2 mode aexc, 1371, 1500
  a3 mode aexc, 2243, 1200
  a4 mode aexc, 3407, 900
  kenv linseg 1, p3 - 0.1, 1, 0.1, 0
  out (a1 + a2*0.8 + a3*0.6 + a4*0.4) * 0.03 * kenv
endin

instr 2 ; the rattle
  a1 tambourine 0.4, 0.01, 24, 0.01, 0, 2300, 5600, 8100
  kfall expseg 1, 0.15, 0.2, p3 - 0.15, 0.001
  out a1 * kfall
endin
</CsInstruments>
<CsScore>
i 1 0 0.9
i 2 0 0.6
</CsScore>
</CsoundSynthesizer>
