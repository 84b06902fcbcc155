<CsoundSynthesizer>
<CsInstruments>
sr = 22050
ksmps = 1
nchnls = 1
0dbfs = 1
seed 7
; Glass shattering: a bright knock ringing in the glass's own modes, then a shower of shards
; (a stochastic model of many small pieces colliding).

instr 1 ; the hit
  aexc mpulse 1, 0
  a1 mode aexc, 2150, 900
  a2 mode aexc, 3380, 700
  a3 mode aexc, 4720, 500
  a4 mode aexc, 6230, 400
  anoise rand 1
  anoise butterhp anoise, 2500
  kenv expseg 1, 0.08, 0.01, p3 - 0.08, 0.0001
  out (a1 + a2*0.8 + a3*0.6 + a4*0.4) * 0.02 + anoise * kenv * 0.35
endin

instr 2 ; the shards
  a1 sleighbells 0.5, 0.01, 48, 0.01, 0, 4400, 5800, 7100
  kfall expseg 1, 0.35, 0.4, p3 - 0.35, 0.001
  out a1 * kfall * 2
endin
</CsInstruments>
<CsScore>
i 1 0 0.9
i 2 0.04 0.86
</CsScore>
</CsoundSynthesizer>
